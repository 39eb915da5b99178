// Profile (INI) files read and written with the system's profile calls, over drive paths.
#pragma once

#include "platform/fs/FileSystem.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reg {

// A null string argument of the system's calls.
using OptionalText = std::optional<std::string_view>;

// The system's profile calls. A file name without a folder lies in the Windows folder. Section
// and key names match without regard to case; lines are written with CR LF; every write replaces
// the file atomically and keeps its other lines, comments included, as they were.
//
// Reads trim blanks around names and values and take away one pair of matching quotes around a
// value, as the system does for hand-written files. So that a value keeps leading or trailing
// blanks (or its own enclosing quotes) through a write and a read, the write encloses such a
// value in double quotes: "abc  " is written as key="abc  ".
//
// Results are what the caller's buffer would hold: a value is cut to bufferSize - 1 characters;
// a list of names has each name followed by a NUL, and a list too long for the buffer is cut to
// bufferSize - 2 characters.
//
// Parsed files are cached and re-read when the file on disk changes; writes reach the disk at
// once, so flushing (WritePrivateProfileString with all three strings null) only empties the cache.
class Profile {
public:
    explicit Profile(fs::FileSystem& files, std::string windowsFolder = "C:\\WINDOWS");

    std::string GetPrivateProfileString(OptionalText section, OptionalText key, std::string_view defaultText, size_t bufferSize, std::string_view file) const;
    int32_t GetPrivateProfileInt(std::string_view section, std::string_view key, int32_t defaultValue, std::string_view file) const;
    std::string GetPrivateProfileSectionNames(size_t bufferSize, std::string_view file) const;
    // The section's entries as "key=value", each followed by a NUL.
    std::string GetPrivateProfileSection(std::string_view section, size_t bufferSize, std::string_view file) const;

    // A null key deletes the section, a null value deletes the key; all three null flushes.
    bool WritePrivateProfileString(OptionalText section, OptionalText key, OptionalText value, std::string_view file);
    // Replaces the section's lines with the NUL-separated "key=value" lines of contents; empty
    // contents leave the section with its header only.
    bool WritePrivateProfileSection(std::string_view section, std::string_view contents, std::string_view file);

    // The same over WIN.INI in the Windows folder.
    std::string GetProfileString(OptionalText section, OptionalText key, std::string_view defaultText, size_t bufferSize) const;
    bool WriteProfileString(OptionalText section, OptionalText key, OptionalText value);

    // The drive path a profile file name stands for.
    std::string FilePath(std::string_view file) const;

private:
    struct Line {
        enum class Kind : uint8_t { Other, Section, Entry } kind = Kind::Other;
        std::string text; // the line as it stands in the file
        std::string name; // the section or key name, trimmed
    };
    struct Document {
        std::vector<Line> lines;
    };
    struct CacheEntry {
        std::filesystem::file_time_type modified;
        uintmax_t size = 0;
        Document document;
    };

    const Document& Read(std::string_view file) const;
    bool Save(std::string_view file, const Document& document);

    fs::FileSystem& m_files;
    std::string m_windowsFolder;
    mutable std::map<std::string, CacheEntry> m_cache; // by host path
    mutable Document m_empty;
};

} // namespace reg
