// The profile (INI) file reader: every section and entry read, one entry written, and the file
// read again with that entry changed and every other as it was.
#include "fuzz/Harness.h"
#include "fuzz/harness/TempFolder.h"
#include "platform/fs/FileSystem.h"
#include "platform/reg/Profile.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace {

// Splits a list of NUL-separated names; an empty name between two NULs is kept, but a trailing NUL
// adds none: "A\0B\0" gives A and B, since start reaches 4, the size, and the loop ends.
std::vector<std::string> SplitList(const std::string& list)
{
    std::vector<std::string> names;
    for (size_t start = 0; start < list.size();) {
        size_t end = list.find('\0', start);
        if (end == std::string::npos)
            end = list.size();
        names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    return names;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first, so std::equal never reads past the end of b; letters compare
    // without regard to case.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y)); });
}

std::string_view Trim(std::string_view s)
{
    // Only spaces and tabs are stripped, from both ends.
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

using Entries = std::map<std::pair<std::string, std::string>, std::string>;

// What the profile calls read from the file (the first entries of the first sections).
Entries ReadAll(const reg::Profile& profile)
{
    constexpr size_t Buffer = 1 << 16;
    Entries entries;
    // Each call is given a 64 KiB buffer size.
    std::vector<std::string> sections = SplitList(profile.GetPrivateProfileSectionNames(Buffer, "FUZZ.INI"));
    // Only the first 8 sections and 16 keys in each are read, which keeps one run short.
    sections.resize(std::min<size_t>(sections.size(), 8));
    for (const std::string& section : sections) {
        // With no key name, the result is split as the section's key list.
        std::vector<std::string> keys = SplitList(profile.GetPrivateProfileString(section, std::nullopt, "", Buffer, "FUZZ.INI"));
        keys.resize(std::min<size_t>(keys.size(), 16));
        for (const std::string& key : keys)
            entries[{ section, key }] = profile.GetPrivateProfileString(section, key, "<default>", Buffer, "FUZZ.INI");
    }
    return entries;
}

// A value for the write made from the input's first bytes, as a caller might pass one.
std::string ValueFrom(std::string_view bytes)
{
    std::string value;
    // At most 40 input bytes are looked at; CR, LF and NUL are dropped so the value stays on one
    // line.
    for (char c : bytes.substr(0, 40))
        if (c != '\r' && c != '\n' && c != '\0')
            value += c;
    return value;
}

void Check(std::string_view bytes)
{
    const std::filesystem::path root = fuzz::TempFolder() / "drive";
    std::error_code ec;
    std::filesystem::create_directories(root / "WINDOWS", ec);
    TWK_FUZZ_REQUIRE(fs::WriteFileAtomically(root / "WINDOWS" / "FUZZ.INI", bytes).has_value());
    fs::FileSystem files;
    TWK_FUZZ_REQUIRE(files.Mount('C', root).has_value());

    Entries before = ReadAll(reg::Profile(files));
    const std::string value = ValueFrom(bytes);
    TWK_FUZZ_REQUIRE(reg::Profile(files).WritePrivateProfileString("TwkFuzz", "Value", value, "FUZZ.INI"));

    // This Profile is made after the write, so its reads come after it.
    reg::Profile after(files);
    TWK_FUZZ_REQUIRE(after.GetPrivateProfileString("TwkFuzz", "Value", "<default>", 1 << 16, "FUZZ.INI") == value);
    for (const auto& [where, text] : before) {
        // An entry whose section matches TwkFuzz and whose key, trimmed, matches Value without
        // regard to case is skipped, because the write may change it; a key of " VALUE\t" is
        // skipped.
        if (EqualNoCase(where.first, "TwkFuzz") && EqualNoCase(Trim(where.second), "Value"))
            continue;
        TWK_FUZZ_REQUIRE(after.GetPrivateProfileString(where.first, where.second, "<default>", 1 << 16, "FUZZ.INI") == text);
    }
}

} // namespace

TWK_FUZZ_HARNESS(profile, Check)
