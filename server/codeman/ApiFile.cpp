// The line searches over an API declaration database and the reading of its index.
#include "server/codeman/ApiFile.h"

#include "platform/fs/FileSystem.h"
#include "platform/vb/Strings.h"

#include <algorithm>

namespace server::codeman {

namespace {

// Case counts, and an empty prefix matches every line.
bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// A pattern that the language's Like cannot read (an unclosed "[") matches nothing.
bool Matches(std::string_view text, std::string_view pattern)
{
    // A failed Like is taken as no match, so a malformed search text finds nothing instead of
    // stopping the search.
    vb::Expected<bool> like = vb::Like(text, pattern);
    return like && *like;
}

} // namespace

// ---- The open file ----

OpenApiFile::OpenApiFile(fs::FileSystem& files, std::string_view path)
    : m_files(files)
{
    // m_number stays 0 when no free number is given or the open fails; IsOpen and the destructor
    // rely on that 0.
    vb::Expected<int> number = files.FreeFile();
    if (number && files.Open(path, fs::OpenMode::Input, *number))
        m_number = *number;
}

// Only a number that was actually opened is closed, and a failed close is ignored.
OpenApiFile::~OpenApiFile()
{
    if (m_number)
        (void)m_files.Close(m_number);
}

// ---- Reading ----

bool ApiReader::ReadLine(std::string& line)
{
    // The end is checked before reading, so at the end the caller's line is left untouched;
    // m_lines counts only successful reads.
    if (AtEnd())
        return false;
    vb::Expected<std::string> read = m_files.LineInput(m_number);
    if (!read)
        return false;
    line = std::move(*read);
    ++m_lines;
    return true;
}

// An error from Eof counts as the end, so every reading loop stops on a bad file number instead of
// spinning.
bool ApiReader::AtEnd() const
{
    vb::Expected<bool> end = m_files.Eof(m_number);
    return !end || *end;
}

// A failed Seek gives 0; the 64-bit position is narrowed to 32 bits.
int32_t ApiReader::Position() const
{
    vb::Expected<int64_t> position = m_files.Seek(m_number);
    return position ? static_cast<int32_t>(*position) : 0;
}

// Only a return to the start resets the line count, so LinesRead is a true line number only when
// counting began at the start; seeking to a group's position keeps counting on.
void ApiReader::SeekTo(int32_t position)
{
    (void)m_files.Seek(m_number, position);
    if (position == 1)
        m_lines = 0;
}

// The count is relative to where the search began: after ten lines already read, a match on the
// third line read returns 3.
int32_t ApiReader::FindLine(std::string_view findStr)
{
    std::string line;
    int32_t count = 0;
    while (ReadLine(line)) {
        ++count;
        if (StartsWith(line, findStr)) {
            m_lastFound = std::move(line);
            return count;
        }
    }
    return 0;
}

// For "Function GetTickCount Lib ..." the part is " GetTickCount" (the blank after the keyword
// stays); "Sub" is skipped with its blank, and the min guards a line that is just "Sub". A line
// with neither keyword is searched whole up to " Lib ".
std::string CallNamePart(std::string_view line)
{
    // The keyword is taken from the start of the line only: a description that says "function"
    // no longer decides where the name is.
    std::string_view part = line;
    if (StartsWith(line, "Function"))
        part = line.substr(8);
    else if (StartsWith(line, "Sub"))
        part = line.substr(std::min<size_t>(4, line.size()));
    size_t lib = part.find(" Lib ");
    return std::string(lib == std::string_view::npos ? part : part.substr(0, lib));
}

int32_t ApiReader::FindCall(std::string_view findStr)
{
    std::string key = vb::UCase(findStr);
    std::string line;
    int32_t count = 0;
    while (ReadLine(line)) {
        ++count;
        // Lines without "Lib" (case counts here) are skipped but still counted, so the returned
        // number stays the line's position.
        if (line.find("Lib") == std::string::npos)
            continue;
        if (vb::UCase(CallNamePart(line)).find(key) != std::string::npos) {
            m_lastFound = std::move(line);
            return count;
        }
    }
    return 0;
}

// Only the upper-cased text up to and including the first "#" is matched, so a description cannot
// cause a match; a line without "#" gives an empty header, which "TYPE*...*" never matches. "Type
// RECT #..." gives "TYPE RECT #", which matches "TYPE*RECT*".
int32_t ApiReader::FindType(std::string_view findStr)
{
    std::string pattern = "TYPE*" + vb::UCase(findStr) + "*";
    std::string line;
    while (ReadLine(line)) {
        std::string upper = vb::UCase(line);
        size_t hash = upper.find('#');
        std::string_view header = hash == std::string::npos ? std::string_view() : std::string_view(upper).substr(0, hash + 1);
        if (Matches(header, pattern)) {
            m_lastFound = std::move(line);
            return 1;
        }
    }
    return 0;
}

// Only the name part before the first "=" is matched, and wildcards in findStr act as Like
// wildcards; lines without "=" are skipped but counted.
int32_t ApiReader::FindConst(std::string_view findStr)
{
    std::string pattern = "*" + vb::UCase(findStr) + "*";
    std::string line;
    int32_t count = 0;
    while (ReadLine(line)) {
        ++count;
        size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        if (Matches(vb::UCase(std::string_view(line).substr(0, equals)), pattern)) {
            m_lastFound = std::move(line);
            return count;
        }
    }
    return 0;
}

// An empty or all-blank name returns false without reading; the "[End ..." line that stops the
// search is consumed.
bool ApiReader::FindExact(Kind kind, std::string_view name)
{
    std::string key = vb::UCase(vb::Trim(name));
    if (key.empty())
        return false;
    std::string line;
    while (ReadLine(line)) {
        if (StartsWith(line, "[End "))
            return false;
        std::string found;
        switch (kind) {
        case Kind::Call:
            if (StartsWith(line, "Function ") || StartsWith(line, "Sub "))
                found = SecondWord(line);
            break;
        case Kind::Constant:
            if (line.find('=') != std::string::npos && !StartsWith(line, "["))
                found = TextBeforeEquals(line);
            break;
        case Kind::Type:
            if (StartsWith(line, "Type "))
                found = SecondWord(line);
            break;
        }
        // The comparison is exact after upper-casing, so "GetTick" does not find "GetTickCount".
        if (!found.empty() && vb::UCase(found) == key) {
            m_lastFound = std::move(line);
            return true;
        }
    }
    return false;
}

// The "[" line that ends the group is consumed, so after a miss the reader stands past the next
// group's header.
bool ApiReader::FindInGroup(std::string_view prefix)
{
    std::string line;
    while (ReadLine(line)) {
        if (StartsWith(line, "["))
            return false;
        if (StartsWith(line, prefix)) {
            m_lastFound = std::move(line);
            return true;
        }
    }
    return false;
}

// Unlike FindExact, the name is neither trimmed nor upper-cased: case counts, and only trailing
// blanks of the line's name part are ignored.
bool ApiReader::FindConstantInGroup(std::string_view name)
{
    std::string line;
    while (ReadLine(line)) {
        if (StartsWith(line, "["))
            return false;
        if (line.find('=') != std::string::npos && TextBeforeEquals(line) == name) {
            m_lastFound = std::move(line);
            return true;
        }
    }
    return false;
}

// ---- Parts of lines ----

std::string SecondWord(std::string_view line)
{
    // Words are separated by single blanks: "Function GetTickCount Lib" has first = 8 and end =
    // 21, giving substr(9, 12) = "GetTickCount", while "Type  RECT" gives an empty word.
    size_t first = line.find(' ');
    if (first == std::string_view::npos)
        return {};
    size_t end = line.find(' ', first + 1);
    return std::string(line.substr(first + 1, end == std::string_view::npos ? std::string_view::npos : end - first - 1));
}

std::string TextBeforeEquals(std::string_view line)
{
    // The name as the list shows it: without the blank the file puts before "=".
    std::string_view name = line.substr(0, line.find('='));
    // Only trailing blanks and tabs go; leading ones stay, and a line without "=" is returned
    // whole.
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
        name.remove_suffix(1);
    return std::string(name);
}

std::string TextAfterHash(std::string_view line)
{
    size_t hash = line.find('#');
    return hash == std::string_view::npos ? std::string() : std::string(line.substr(hash + 1));
}

std::string HelpKeyword(std::string_view entry)
{
    // Each cut keeps everything when the stop character is absent: "hWnd% x" becomes "hWnd%" at
    // the blank, then "hWnd" at "%".
    for (char stop : {' ', '%', '&'})
        entry = entry.substr(0, entry.find(stop));
    return std::string(entry);
}

// ---- The index ----

namespace {

// Reads the sections in file order, recording each group header with the position after it, and
// keeps the first structural fault and the first blank line separately.
class IndexReader {
public:
    IndexReader(fs::FileSystem& files, int number, std::string_view fileName, ApiIndex& index)
        : m_reader(files, number, m_lastFound), m_fileName(fileName), m_index(index)
    {
    }

    // The first fault stops all further reading, so later sections stay empty; the calls' marker
    // is searched from the start of the newly opened file.
    void Read()
    {
        if (!Section("[Calls]", "[End Calls]", m_index.callGroups, false))
            return;
        if (!Section("[Constants]", "[End Constants]", m_index.constantGroups, true))
            return;
        if (!FindMarker("[Types]"))
            return;
        // The position right after the "[Types]" line, where the first type header begins.
        m_index.typesStart = m_reader.Position();
        ReadTypes();
    }

    // A structural fault outranks the blank-line note, which is reported only when nothing else
    // went wrong.
    std::optional<std::string> Fault() const { return m_fault ? m_fault : m_blankLine; }

private:
    void FaultAt(int32_t line, std::string_view what)
    {
        // Only the first fault is kept; later calls do nothing.
        if (!m_fault)
            m_fault = std::string(m_fileName) + ", line " + std::to_string(line) + ": " + std::string(what);
    }
    // The fault is placed at the last line read, which after a search that reached the end is the
    // file's last line.
    void ExpectedBeforeEnd(std::string_view marker)
    {
        // An empty file has no last line: the marker is missing from its first.
        FaultAt(std::max<int32_t>(1, m_reader.LinesRead()), "\"" + std::string(marker) + "\" expected before the end of the file.");
    }
    // A blank line does not stop the reading: it is skipped, and told only when nothing worse is.
    void NoteBlankLine()
    {
        // Only the first blank line is recorded.
        if (!m_blankLine)
            m_blankLine = std::string(m_fileName) + ", line " + std::to_string(m_reader.LinesRead())
                + ": a blank line where an entry was expected; it was skipped.";
    }

    // The section marker: right after the previous section, else searched from the start.
    bool FindMarker(std::string_view marker)
    {
        // When the next header is some other marker, the reader rewinds to the start, which also
        // resets LinesRead, so a section out of order is still found and later fault lines count
        // from the file's start.
        std::string line;
        if (NextHeader(line) && line == marker)
            return true;
        m_reader.SeekTo(1);
        if (m_reader.FindLine(marker) > 0)
            return true;
        ExpectedBeforeEnd(marker);
        return false;
    }

    // The next line that begins with "["; blank lines on the way are noted.
    bool NextHeader(std::string& line)
    {
        // Non-blank lines that do not begin with "[" are group entries and are passed over
        // silently.
        while (m_reader.ReadLine(line)) {
            if (line.empty())
                NoteBlankLine();
            else if (line.front() == '[')
                return true;
        }
        return false;
    }

    bool Section(std::string_view marker, std::string_view endMarker, std::vector<ApiIndex::Group>& groups, bool afterPrevious)
    {
        if (afterPrevious) {
            if (!FindMarker(marker))
                return false;
        } else if (m_reader.FindLine(marker) == 0) {
            ExpectedBeforeEnd(marker);
            return false;
        }
        std::string line;
        do {
            if (!m_reader.ReadLine(line)) {
                ExpectedBeforeEnd(endMarker);
                return false;
            }
            if (line.empty())
                NoteBlankLine();
        } while (line.empty());
        // The first non-blank line after the marker must be either a group header or the end
        // marker (a section with no groups).
        if (line != endMarker && !IsGroupHeader(line)) {
            FaultAt(m_reader.LinesRead(), "a group header \"[NAME]\" expected.");
            return false;
        }
        while (line != endMarker) {
            // This check comes before the group is recorded because markers also look like group
            // headers: an "[Constants]" before "[End Calls]" would otherwise become a group named
            // "Constants".
            if (IsSectionMarker(line)) {
                FaultAt(m_reader.LinesRead(), "\"" + std::string(endMarker) + "\" expected before this line.");
                return false;
            }
            // "[Kernel]" gives the name "Kernel", and the start is the position of the group's
            // first entry.
            groups.push_back({line.substr(1, line.size() - 2), m_reader.Position()});
            if (!NextHeader(line)) {
                ExpectedBeforeEnd(endMarker);
                return false;
            }
        }
        return true;
    }

    void ReadTypes()
    {
        std::string line;
        for (;;) {
            if (!m_reader.ReadLine(line))
                return ExpectedBeforeEnd("[End Types]");
            if (line == "[End Types]")
                return;
            if (line.empty()) {
                NoteBlankLine();
                continue;
            }
            std::string name = SecondWord(line);
            // For "Type RECT #Rectangle", name is "RECT" and line[9] must be the blank after it,
            // so the name must be followed by more text and a "#" must appear somewhere in the
            // line.
            bool header = StartsWith(line, "Type ") && !name.empty() && line.size() > 5 + name.size()
                && line[5 + name.size()] == ' ' && line.find('#') != std::string::npos;
            if (!header)
                return FaultAt(m_reader.LinesRead(), "a type header \"Type NAME #description\" expected.");
            for (;;) {
                if (!m_reader.ReadLine(line))
                    return ExpectedBeforeEnd("End Type");
                if (StartsWith(line, "End Type"))
                    break;
                // Body lines are not checked except that a new type header or a "[" line before
                // "End Type" is a fault.
                if (StartsWith(line, "Type ") || StartsWith(line, "["))
                    return FaultAt(m_reader.LinesRead(), "\"End Type\" expected before this line.");
            }
            // A name is listed only once its "End Type" has been found.
            m_index.typeNames.push_back(std::move(name));
        }
    }

    // "[]" counts as a header and gives a group with an empty name.
    static bool IsGroupHeader(std::string_view line) { return line.size() >= 2 && line.front() == '[' && line.back() == ']'; }
    static bool IsSectionMarker(std::string_view line)
    {
        for (std::string_view marker : {"[Calls]", "[End Calls]", "[Constants]", "[End Constants]", "[Types]", "[End Types]"})
            if (line == marker)
                return true;
        return false;
    }

    // Declared before m_reader, which keeps a reference to it; keep this order so the string is
    // constructed first.
    std::string m_lastFound;
    ApiReader m_reader;
    std::string_view m_fileName;
    ApiIndex& m_index;
    std::optional<std::string> m_fault;
    std::optional<std::string> m_blankLine;
};

} // namespace

// A missing or unopenable file gives empty lists with only the fault set; otherwise the file,
// opened fresh so reading starts at its first line, is closed when `file` leaves scope after the
// reader is done.
ApiIndex ReadApiIndex(fs::FileSystem& files, std::string_view programDir, std::string_view fileName)
{
    ApiIndex index;
    std::string path = std::string(programDir) + std::string(fileName);
    if (!files.FileExists(path)) {
        index.fault = std::string(fileName) + " was not found in " + std::string(programDir) + ".";
        return index;
    }
    OpenApiFile file(files, path);
    if (!file.IsOpen()) {
        index.fault = std::string(fileName) + " could not be opened in " + std::string(programDir) + ".";
        return index;
    }
    IndexReader reader(files, file.Number(), fileName, index);
    reader.Read();
    // The reader's fault replaces the field outright, so it is nullopt when the file read cleanly.
    index.fault = reader.Fault();
    return index;
}

} // namespace server::codeman
