// The line searches and the index of an API database, over one small fixture file.
#include "platform/fs/FileSystem.h"
#include "server/codeman/ApiFile.h"
#include "tests/server/codeman/ApiFixture.h"
#include "tests/server/core/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using server::codeman::ApiIndex;
using server::codeman::ApiReader;
using server::codeman::OpenApiFile;

// Each test starts on a fresh simulated machine with the fixture's lines written as TWKAPI16.TDF,
// joined by CR LF.
struct ApiFile : ::testing::Test {
    servertest::Machine machine;

    ApiFile() { Write("TWKAPI16.TDF", codemantest::Joined("\r\n")); }

    void Write(const std::string& name, std::string_view bytes)
    {
        codemantest::WriteFile(machine.root.path / "TARNWICK" / name, bytes);
    }
    // Reads the index through the machine's files from C:\TARNWICK\, the folder Write fills.
    ApiIndex Index(std::string_view name = "TWKAPI16.TDF")
    {
        return server::codeman::ReadApiIndex(machine.files, "C:\\TARNWICK\\", name);
    }
    // The line at a 1-based byte position.
    std::string LineAt(int32_t position, std::string_view name = "TWKAPI16.TDF")
    {
        // Opens the file anew for each call, seeks to the position and reads one line from there.
        OpenApiFile file(machine.files, "C:\\TARNWICK\\" + std::string(name));
        std::string last;
        ApiReader reader(machine.files, file.Number(), last);
        reader.SeekTo(position);
        std::string line;
        reader.ReadLine(line);
        return line;
    }
};

// What one search from the start of the fixture finds: the line, and its number as returned.
struct Found {
    int32_t result = 0;
    std::string line;
    bool succeeded = false;
};

enum class Search { Line, Call, Type, Const };

Found RunSearch(servertest::Machine& machine, Search search, std::string_view text, int times = 1)
{
    OpenApiFile file(machine.files, "C:\\TARNWICK\\TWKAPI16.TDF");
    std::string last;
    ApiReader reader(machine.files, file.Number(), last);
    Found found;
    for (int i = 0; i < times; ++i) {
        switch (search) {
        case Search::Line: found.result = reader.FindLine(text); break;
        case Search::Call: found.result = reader.FindCall(text); break;
        case Search::Type: found.result = reader.FindType(text); break;
        case Search::Const: found.result = reader.FindConst(text); break;
        }
    }
    // The reader writes each found line into last, and a later failed search leaves it as it was,
    // as the test below checks.
    found.line = last;
    found.succeeded = reader.Succeeded();
    return found;
}

// FixtureLines is 0-based; the cases count lines from 1.
std::string_view Line(int number) { return codemantest::FixtureLines[number - 1]; }

TEST_F(ApiFile, SearchesFindTheLinesTheirRulesDescribe)
{
    struct Case {
        Search search;
        std::string_view text;
        int times;
        int line; // the fixture line found, 0 for none
        int32_t result;
    };
    const Case cases[] = {
        // A prefix with regard to case: "Function Sleep" is the start of the SleepEx line.
        {Search::Line, "Function Sleep", 1, 8, 8},
        {Search::Line, "function", 1, 0, 0},
        // The empty text matches the next line.
        {Search::Line, "", 1, 1, 1},
        // The name part in any case; "?" is a plain character, so GetAThing is passed over.
        {Search::Call, "window", 1, 14, 14},
        {Search::Call, "WINDOW", 1, 14, 14},
        {Search::Call, "get?thing", 1, 13, 13},
        // The name part ends at " Lib ", so a name that holds "Lib" is searched whole.
        {Search::Call, "library", 1, 5, 5},
        {Search::Call, "library", 2, 6, 1},
        // A Sub's description that says "function" does not stand in for its name.
        {Search::Call, "notify", 1, 10, 10},
        {Search::Call, "back", 1, 0, 0},
        {Search::Call, "[", 1, 0, 0},
        // Constants match only before the "=", and need one.
        {Search::Const, "settext", 1, 18, 18},
        {Search::Const, "&H", 1, 0, 0},
        {Search::Const, "POINT", 1, 0, 0},
        {Search::Const, "ws_h?imitx", 1, 22, 22},
        {Search::Const, "[", 1, 0, 0},
        // Types by the header's name, in any case, with the language's wildcards.
        {Search::Type, "rect", 1, 30, 1},
        {Search::Type, "r?ct", 1, 30, 1},
        {Search::Type, "point", 1, 26, 1},
        {Search::Type, "[", 1, 0, 0},
    };
    for (const Case& c : cases) {
        Found found = RunSearch(machine, c.search, c.text, c.times);
        std::string what = std::string(c.text) + " x" + std::to_string(c.times);
        EXPECT_EQ(found.result, c.result) << what;
        EXPECT_EQ(found.line, c.line ? std::string(Line(c.line)) : std::string()) << what;
        EXPECT_EQ(found.succeeded, c.line != 0) << what;
    }
}

TEST_F(ApiFile, AMatchOnTheLastLineCountsAsNoneForTheCallers)
{
    Found found = RunSearch(machine, Search::Line, "[End Types]");
    EXPECT_EQ(found.result, 36);
    EXPECT_EQ(found.line, "[End Types]");
    EXPECT_FALSE(found.succeeded);
}

// The second search starts after the [Windows] line and meets no other; it returns 0 while last
// still holds "[Windows]".
TEST_F(ApiFile, AFailedSearchKeepsTheLastFoundLine)
{
    OpenApiFile file(machine.files, "C:\\TARNWICK\\TWKAPI16.TDF");
    std::string last;
    ApiReader reader(machine.files, file.Number(), last);
    ASSERT_GT(reader.FindLine("[Windows]"), 0);
    EXPECT_EQ(reader.FindLine("[Windows]"), 0);
    EXPECT_EQ(last, "[Windows]");
    EXPECT_FALSE(reader.Succeeded());
}

TEST_F(ApiFile, IndexListsGroupsInFileOrderWithTheirFirstLines)
{
    // The same lists from a copy with LF-only line ends.
    Write("TWKAPI32.TDF", codemantest::Joined("\n"));
    // Both copies must give the same groups, names, starts and types whatever their line ends.
    for (std::string_view name : {"TWKAPI16.TDF", "TWKAPI32.TDF"}) {
        ApiIndex index = Index(name);
        EXPECT_FALSE(index.fault.has_value()) << name << ": " << index.fault.value_or("");
        ASSERT_EQ(index.callGroups.size(), 3u) << name;
        ASSERT_EQ(index.constantGroups.size(), 2u) << name;
        // Each group is paired with the fixture line its start position must point at.
        const std::pair<const ApiIndex::Group*, int> groups[] = {{&index.callGroups[0], 4}, {&index.callGroups[1], 8},
            {&index.callGroups[2], 12}, {&index.constantGroups[0], 18}, {&index.constantGroups[1], 22}};
        const char* names[] = {"Files", "Processes", "Windows", "Messages", "Styles"};
        for (size_t i = 0; i < std::size(groups); ++i) {
            EXPECT_EQ(groups[i].first->name, names[i]) << name;
            EXPECT_EQ(LineAt(groups[i].first->start, name), Line(groups[i].second)) << name << " " << names[i];
        }
        EXPECT_EQ(LineAt(index.typesStart, name), Line(26)) << name;
        EXPECT_EQ(index.typeNames, (std::vector<std::string> {"POINT", "RECT"})) << name;
    }
}

// Each malformed file gives one fault message, and the groups and types read before the fault stay
// in the index. With "[End Calls]" missing, [A] and [B] are still counted.
TEST_F(ApiFile, MalformedFilesEndTheLoadWithOneFaultAndWhatWasRead)
{
    using codemantest::FromLines;
    struct Case {
        std::string name;
        std::string text; // empty: the file is missing
        std::string fault;
        size_t callGroups;
        std::vector<std::string> types;
    };
    const Case cases[] = {
        {"no end of calls", FromLines({"[Calls]", "[A]", "Sub X Lib \"k\" ()#x", "[B]", "Sub Y Lib \"k\" ()#y"}),
            "TWKAPI16.TDF, line 5: \"[End Calls]\" expected before the end of the file.", 2, {}},
        {"constants where calls should end", FromLines({"[Calls]", "[A]", "Sub X Lib \"k\" ()#x", "[Constants]", "[C]"}),
            "TWKAPI16.TDF, line 4: \"[End Calls]\" expected before this line.", 1, {}},
        {"no end of types",
            FromLines({"[Calls]", "[End Calls]", "[Constants]", "[End Constants]", "[Types]", "Type P #p", "    x As Long",
                "End Type"}),
            "TWKAPI16.TDF, line 8: \"[End Types]\" expected before the end of the file.", 0, {"P"}},
        {"a type without End Type",
            FromLines({"[Calls]", "[End Calls]", "[Constants]", "[End Constants]", "[Types]", "Type P #p", "    x As Long",
                "Type Q #q", "    y As Long", "End Type", "[End Types]"}),
            "TWKAPI16.TDF, line 8: \"End Type\" expected before this line.", 0, {}},
        {"a header without its blank and #",
            FromLines({"[Calls]", "[End Calls]", "[Constants]", "[End Constants]", "[Types]", "Type P", "End Type",
                "[End Types]"}),
            "TWKAPI16.TDF, line 6: a type header \"Type NAME #description\" expected.", 0, {}},
        // A blank line is skipped and told; the load goes on.
        {"a blank line between type blocks",
            FromLines({"[Calls]", "[End Calls]", "[Constants]", "[End Constants]", "[Types]", "Type P #p", "End Type", "",
                "Type Q #q", "End Type", "[End Types]"}),
            "TWKAPI16.TDF, line 8: a blank line where an entry was expected; it was skipped.", 0, {"P", "Q"}},
        {"no calls at all", FromLines({"nothing here"}), "TWKAPI16.TDF, line 1: \"[Calls]\" expected before the end of the file.",
            0, {}},
        {"a missing file", "", "TWKAPI16.TDF was not found in C:\\TARNWICK\\.", 0, {}},
    };
    for (const Case& c : cases) {
        // The file is removed first and written only for non-empty text, so the empty case leaves
        // it missing.
        std::filesystem::remove(machine.root.path / "TARNWICK" / "TWKAPI16.TDF");
        if (!c.text.empty())
            Write("TWKAPI16.TDF", c.text);
        ApiIndex index = Index();
        EXPECT_EQ(index.fault.value_or("(none)"), c.fault) << c.name;
        EXPECT_EQ(index.callGroups.size(), c.callGroups) << c.name;
        EXPECT_EQ(index.typeNames, c.types) << c.name;
    }
    // Every load, faulty or not, must leave file numbers 1 to 255 closed.
    for (int number = 1; number < 256; ++number)
        EXPECT_FALSE(machine.files.IsOpen(number)) << number;
}

TEST_F(ApiFile, PartsOfLines)
{
    using namespace server::codeman;
    // The help keyword is cut before a blank, then a "%", then a "&".
    const std::pair<std::string_view, std::string_view> keywords[] = {
        {"hWnd%", "hWnd"}, {"A&B", "A"}, {"X Y", "X"}, {"WM_SETTEXT ", "WM_SETTEXT"}, {"a%b&c d", "a"}, {"Plain", "Plain"}};
    for (const auto& [entry, keyword] : keywords)
        EXPECT_EQ(HelpKeyword(entry), keyword) << entry;
    // SecondWord takes the word between the first and second blank, for calls and type headers
    // alike.
    EXPECT_EQ(SecondWord("Function GetTickCount Lib \"kernel32\" () As Long#x"), "GetTickCount");
    EXPECT_EQ(SecondWord("Type RECT #A rectangle"), "RECT");
    EXPECT_EQ(TextBeforeEquals("WM_SETTEXT = &HC"), "WM_SETTEXT");
    // Cuts at the first "#" only, so later ones stay in the description.
    EXPECT_EQ(TextAfterHash("Sub Sleep Lib \"k\" (ByVal n As Long)#Suspends # twice"), "Suspends # twice");
    EXPECT_EQ(CallNamePart("Sub Notify Lib \"user32\" (ByVal x As Long)#Calls a function back"), "Notify");
    // A name that holds "Lib" comes back as " FreeLibrary", leading blank included, and the test
    // pins that.
    EXPECT_EQ(CallNamePart("Function FreeLibrary Lib \"kernel32\" (ByVal hLibModule As Long) As Long#x"), " FreeLibrary");
}

} // namespace
