// Reading an API declaration database: the four line searches, the searches bounded by a group,
// and the index of groups and types that fills the Code Manager's three API tabs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs {
class FileSystem;
}

namespace server::codeman {

// The two databases, in the program directory.
inline constexpr std::string_view Api16File = "TWKAPI16.TDF";
inline constexpr std::string_view Api32File = "TWKAPI32.TDF";

// One database opened for reading under a free file number; it is closed when this goes out of
// scope, so that no file stays open between events.
class OpenApiFile {
public:
    OpenApiFile(fs::FileSystem& files, std::string_view path);
    ~OpenApiFile();
    OpenApiFile(const OpenApiFile&) = delete;
    OpenApiFile& operator=(const OpenApiFile&) = delete;

    bool IsOpen() const { return m_number != 0; }
    int Number() const { return m_number; }

private:
    fs::FileSystem& m_files;
    int m_number = 0;
};

// Reads lines from an open file number from its current position on, counting the lines it
// reads. Each search stores the line it matched in `lastFound` and leaves the file after the
// line it stopped at; a search that reaches the end of the file leaves `lastFound` as it was.
class ApiReader {
public:
    ApiReader(fs::FileSystem& files, int fileNumber, std::string& lastFound)
        : m_files(files), m_number(fileNumber), m_lastFound(lastFound)
    {
    }

    // The next line; false at the end of the file.
    bool ReadLine(std::string& line);
    bool AtEnd() const;
    // The 1-based byte position of the next read.
    int32_t Position() const;
    void SeekTo(int32_t position);
    // Lines read since the reader was made or last went back to the start of the file.
    int32_t LinesRead() const { return m_lines; }

    // The line whose first characters equal findStr (case counts; an empty text matches the
    // next line). Returns its number counted from 1 where the search began, 0 at the end.
    int32_t FindLine(std::string_view findStr);
    // A line with "Lib" whose name part holds the text in any case; "?", "*" and "#" are plain
    // characters here. Returns the line's number or 0.
    int32_t FindCall(std::string_view findStr);
    // A type header matching "TYPE*" + the text + "*" by the language's wildcard rules; 1 or 0.
    int32_t FindType(std::string_view findStr);
    // A constant whose text before "=" matches "*" + the text + "*"; the line's number or 0.
    int32_t FindConst(std::string_view findStr);

    // The item named exactly as the text (in any case) from here to the end of the section,
    // "[End Calls]", "[End Constants]" or "[End Types]"; true with it as the last found line.
    enum class Kind { Call, Constant, Type };
    bool FindExact(Kind kind, std::string_view name);

    // The first line of the current group (up to the next line that begins with "[") that begins
    // with prefix; false when the group ends first.
    bool FindInGroup(std::string_view prefix);
    // The first line of the current group whose text before the first "=" equals name.
    bool FindConstantInGroup(std::string_view name);

    // The callers' rule for a search: it found something when the last found line is not empty
    // and the file is not at its end (so a match on the very last line counts as none).
    bool Succeeded() const { return !m_lastFound.empty() && !AtEnd(); }

private:
    fs::FileSystem& m_files;
    int m_number;
    std::string& m_lastFound;
    int32_t m_lines = 0;
};

// The name part a call line is searched in: after the keyword, before " Lib ".
std::string CallNamePart(std::string_view line);
// The second blank-separated word of a line ("Function GetTickCount Lib ..." gives the name).
std::string SecondWord(std::string_view line);
// The text before the first "=" (a constant's name as its list shows it).
std::string TextBeforeEquals(std::string_view line);
// The text after the first "#" (a description), empty when there is none.
std::string TextAfterHash(std::string_view line);
// The help keyword of a list entry: cut before its first blank, then "%", then "&".
std::string HelpKeyword(std::string_view entry);

// What the three API tabs list, read from one database. Positions are 1-based byte positions of
// the first line after each group header.
struct ApiIndex {
    struct Group {
        std::string name;
        int32_t start = 0;
    };
    std::vector<Group> callGroups;
    std::vector<Group> constantGroups;
    int32_t typesStart = 0;
    std::vector<std::string> typeNames;
    // The first fault of the file: "TWKAPI32.TDF, line 812: ... expected ...". What was read
    // before it is in the lists above.
    std::optional<std::string> fault;
};

// Reads the database at programDir + fileName (programDir ends in "\") as the Code Manager's
// load does: the calls' and constants' groups in file order and the type names.
ApiIndex ReadApiIndex(fs::FileSystem& files, std::string_view programDir, std::string_view fileName);

} // namespace server::codeman
