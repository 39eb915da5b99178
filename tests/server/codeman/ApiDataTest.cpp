// The two shipped API databases: every rule of their format, checked line by line, and a load
// that finds no fault and no empty group.
#include "platform/fs/FileSystem.h"
#include "server/codeman/ApiFile.h"
#include "tests/server/core/ServerFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

// Builds paths into the data folder of the source tree, so the tests read the shipped files as
// they are and not copies.
std::filesystem::path DataFile(std::string_view name) { return std::filesystem::path(TWK_SOURCE_DIR) / "data" / name; }

// Reads in binary mode so CR LF pairs reach the format check unchanged; a file that cannot be
// opened leaves the result empty, which the shipped-files test reports.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Names in the order a sorted list box keeps them: without regard to case.
bool InListOrder(const std::string& a, const std::string& b)
{
    // Lowers each character through unsigned char before comparing. "abc" and "ABC" are equal, so
    // neither is before the other, and a prefix sorts first, as "Get" before "GetA".
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
        [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y)); });
}

// Every way the text breaks the format, as "line N: what".
std::vector<std::string> FormatProblems(const std::string& bytes)
{
    std::vector<std::string> problems;
    // The byte scan returns its first fault alone, because the line split below relies on every
    // line ending in CR LF.
    for (size_t i = 0; i < bytes.size(); ++i) {
        auto c = static_cast<unsigned char>(bytes[i]);
        // Allows bytes 0x20 to 0x7F plus CR and LF; a tab or any byte of 0x80 and above fails.
        if (c >= 0x80 || (c < 0x20 && c != '\r' && c != '\n'))
            return {"byte " + std::to_string(i) + " is not printable ASCII"};
        // A CR as the very last byte fails too, since i + 1 then reaches the size.
        if (c == '\r' && (i + 1 >= bytes.size() || bytes[i + 1] != '\n'))
            return {"byte " + std::to_string(i) + ": a CR without LF"};
        if (c == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            return {"byte " + std::to_string(i) + ": an LF without CR"};
    }
    if (!bytes.ends_with("\r\n"))
        return {"the last line has no CR LF"};
    // Splits at each CR LF. "A\r\nB\r\n" gives "A" and "B"; no empty last line appears, because
    // start lands exactly on the size after the final pair.
    std::vector<std::string> lines;
    for (size_t start = 0; start < bytes.size();) {
        size_t end = bytes.find("\r\n", start);
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }

    // Group 1 is the keyword, 2 the name and 6 the optional result type. No "#" may come before
    // the description, while group 7 takes the rest, further "#" included.
    static const std::regex call(R"((Function|Sub) ([A-Za-z][A-Za-z0-9_]*) (Lib "[^"#]+"( Alias "[^"#]+")? \(([^#]*)\)( As [A-Za-z]+)?)#(.*))");
    static const std::regex constant(R"(([A-Za-z][A-Za-z0-9_]*) = ([^ ].*))");
    static const std::regex typeHeader(R"(Type ([A-Za-z][A-Za-z0-9_]*) #(.*))");
    // Four blanks, a name, an optional bound "(0 To N)", " As " and a type, with an optional fixed
    // length " * N".
    static const std::regex member(R"(    [A-Za-z][A-Za-z0-9_]*(\(0 To [0-9]+\))? As [A-Za-z][A-Za-z0-9_]*( \* [0-9]+)?)");
    // section counts the markers passed so far: 1 is inside [Calls], 3 inside [Constants], 5
    // inside [Types], and 6 means all six came in order.
    const std::vector<std::string> sections {"[Calls]", "[End Calls]", "[Constants]", "[End Constants]", "[Types]", "[End Types]"};

    auto where = [&](size_t k) { return "line " + std::to_string(k + 1) + ": "; };
    // Lines before the first [Calls] are a free header, like the title line in the tests, and are
    // not checked.
    auto first = std::find(lines.begin(), lines.end(), "[Calls]");
    if (first == lines.end())
        return {"no [Calls]"};
    size_t k = static_cast<size_t>(first - lines.begin());
    size_t section = 0;
    std::vector<std::string> names;
    std::vector<std::string> typeNames;
    bool inType = false;
    // Called at the line that closes a group: the next group header or the section's end. Equal
    // neighbours are reported as unsorted too, since neither is before the other.
    auto closeGroup = [&](size_t at) {
        if (names.empty())
            problems.push_back(where(at) + "an empty group");
        for (size_t i = 1; i < names.size(); ++i)
            if (!InListOrder(names[i - 1], names[i]))
                problems.push_back(where(at) + names[i] + " is not sorted after " + names[i - 1]);
        names.clear();
    };
    bool inGroup = false;
    for (; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        std::smatch m;
        if (line.empty()) {
            problems.push_back(where(k) + "a blank line");
            continue;
        }
        // Markers count only in this fixed order. One that comes out of turn falls through; inside
        // [Calls] or [Constants] it is then taken as a group header.
        if (section < sections.size() && line == sections[section]) {
            if (inGroup)
                closeGroup(k);
            inGroup = false;
            ++section;
            if (section == sections.size())
                break;
            continue;
        }
        if (section == 1 || section == 3) { // in [Calls] or [Constants]
            // Any bracketed line with text between the brackets opens a group; "[]" does not, and
            // is checked as an entry.
            if (line.front() == '[' && line.back() == ']' && line.size() > 2) {
                if (inGroup)
                    closeGroup(k);
                inGroup = true;
                continue;
            }
            if (!inGroup) {
                problems.push_back(where(k) + "an entry before the first group");
                continue;
            }
            if (section == 1) {
                if (!std::regex_match(line, m, call)) {
                    problems.push_back(where(k) + "not a call line: " + line);
                    continue;
                }
                // A Function has a result type, a Sub none.
                if ((m[1] == "Function") != m[6].matched)
                    problems.push_back(where(k) + "the result type does not fit the keyword");
            } else if (!std::regex_match(line, m, constant)) {
                problems.push_back(where(k) + "not a constant line: " + line);
                continue;
            }
            // m holds the match of the regex that last matched: group 2 of a call line, group 1 of
            // a constant line. A call with a wrong result type still adds its name.
            names.push_back(m[section == 1 ? 2 : 1]);
        } else if (section == 5) { // in [Types]
            // Types have no groups. A header opens a block, members follow until End Type, and the
            // header names are collected for one sort check over the whole section.
            if (!inType) {
                if (!std::regex_match(line, m, typeHeader)) {
                    problems.push_back(where(k) + "not a type header: " + line);
                    continue;
                }
                typeNames.push_back(m[1]);
                inType = true;
            } else if (line == "End Type") {
                inType = false;
            } else if (!std::regex_match(line, member)) {
                problems.push_back(where(k) + "not a type member: " + line);
            }
        } else {
            // Reached only between [End Calls] and [Constants], or between [End Constants] and
            // [Types].
            problems.push_back(where(k) + "out of place: " + line);
        }
        // Returns once more than 20 have collected, though one closed group can add several at
        // once.
        if (problems.size() > 20)
            return problems;
    }
    // Lines ran out before the sixth marker; the message names the marker still awaited.
    if (section != sections.size())
        problems.push_back("the sections end early, before " + sections[std::min(section, sections.size() - 1)]);
    if (inType)
        problems.push_back("the last type has no End Type");
    for (size_t i = 1; i < typeNames.size(); ++i)
        if (!InListOrder(typeNames[i - 1], typeNames[i]))
            problems.push_back(typeNames[i] + " is not sorted after " + typeNames[i - 1]);
    return problems;
}

TEST(ApiData, TheFormatCheckCatchesEachKindOfFault)
{
    const std::string good = "Title\r\n[Calls]\r\n[G]\r\nSub A Lib \"k\" ()#a\r\nFunction B Lib \"k\" () As Long#b\r\n[End Calls]\r\n"
                             "[Constants]\r\n[H]\r\nA = 1\r\n[End Constants]\r\n[Types]\r\nType T #t\r\n    x As Long\r\nEnd Type\r\n[End Types]\r\n";
    EXPECT_TRUE(FormatProblems(good).empty());
    // Each pair replaces the first occurrence of its text in the good file, and each broken copy
    // must give at least one problem.
    const std::pair<std::string, std::string> breaks[] = {
        {"Sub A Lib", "Sub A Li"},                       // no Lib
        {"()#a", "()"},                                  // no description
        {"Function B Lib \"k\" () As Long", "Function B Lib \"k\" ()"}, // a Function without a result
        {"A = 1", "A=1"},                                // a constant without its blanks
        {"    x As Long", "  x As Long"},                // a member not indented four blanks
        {"Type T #t", "Type T"},                         // a header without "#"
        {"[G]\r\nSub A", "[G]\r\n\r\nSub A"},             // a blank line
        {"Sub A Lib \"k\" ()#a\r\nFunction B Lib \"k\" () As Long#b", "Function B Lib \"k\" () As Long#b\r\nSub A Lib \"k\" ()#a"}, // not sorted
        {"[H]\r\nA = 1\r\n", "[H]\r\n"},                  // an empty group
        {"\r\n[Types]", "\n[Types]"},                    // an LF alone
    };
    for (const auto& [from, to] : breaks) {
        std::string broken = good;
        size_t at = broken.find(from);
        // A pair whose text is no longer in the good file fails here instead of testing nothing.
        ASSERT_NE(at, std::string::npos) << from;
        broken.replace(at, from.size(), to);
        EXPECT_FALSE(FormatProblems(broken).empty()) << to;
    }
}

TEST(ApiData, BothShippedFilesKeepTheFormatAndLoadWithoutAFault)
{
    servertest::Machine machine;
    for (std::string_view name : {"TWKAPI16.TDF", "TWKAPI32.TDF"}) {
        std::string bytes = ReadBytes(DataFile(name));
        ASSERT_FALSE(bytes.empty()) << name;
        std::vector<std::string> problems = FormatProblems(bytes);
        EXPECT_TRUE(problems.empty()) << name << ": " << (problems.empty() ? "" : problems.front()) << " (" << problems.size()
                                      << " problems)";

        // The copy goes into the machine's TARNWICK folder, which the reader reaches as
        // C:\TARNWICK\.
        std::filesystem::copy_file(DataFile(name), machine.root.path / "TARNWICK" / name);
        server::codeman::ApiIndex index = server::codeman::ReadApiIndex(machine.files, "C:\\TARNWICK\\", name);
        EXPECT_FALSE(index.fault.has_value()) << index.fault.value_or("");
        // Lower bounds that catch a load that stops early or reads too few groups.
        EXPECT_GT(index.callGroups.size(), 10u) << name;
        EXPECT_GT(index.constantGroups.size(), 10u) << name;
        EXPECT_GT(index.typeNames.size(), 50u) << name;
    }
}

// The group that holds Sleep and SleepEx, which the scenario of the Code Manager uses.
TEST(ApiData, TheThirtyTwoBitFileDeclaresSleepAsTheLanguageDoes)
{
    std::string bytes = ReadBytes(DataFile("TWKAPI32.TDF"));
    // The CR LF on both sides matches only a whole header line. Searching from group + 3 skips
    // this header's own "\r\n[" and finds the next group or section marker.
    size_t group = bytes.find("\r\n[Processes and Threads]\r\n");
    ASSERT_NE(group, std::string::npos);
    size_t end = bytes.find("\r\n[", group + 3);
    std::string_view lines = std::string_view(bytes).substr(group, end - group);
    // The leading CR LF anchors each declaration to the start of a line.
    EXPECT_NE(lines.find("\r\nSub Sleep Lib \"kernel32\" (ByVal dwMilliseconds As Long)#"), std::string_view::npos);
    EXPECT_NE(lines.find("\r\nFunction SleepEx Lib \"kernel32\" ("), std::string_view::npos);
    EXPECT_NE(bytes.find("\r\nType RECT #"), std::string::npos);
}

} // namespace
