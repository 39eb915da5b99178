// User API files: TWKUAPI.TDF read and written, a declaration module read into its three lists,
// what Select takes from the file, and the Find rule over the list entries.
#include "platform/fs/FileSystem.h"
#include "server/codeman/UserApi.h"
#include "tests/server/codeman/ApiFixture.h"
#include "tests/server/core/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using server::codeman::UserApi;
using server::codeman::UserApiModule;

// Drive C is mounted on a temporary root, so "C:\\TARNWICK\\" paths resolve to root.path /
// "TARNWICK".
struct UserApis : ::testing::Test {
    servertest::TempRoot root;
    fs::FileSystem files;

    UserApis() { EXPECT_TRUE(files.Mount('C', root.path)); }
    // Writes host bytes directly, outside the mounted file system, to set up or corrupt list
    // files.
    void Write(std::string_view name, std::string_view bytes) { codemantest::WriteFile(root.path / "TARNWICK" / name, bytes); }
    std::string Read(std::string_view name)
    {
        auto bytes = fs::ReadHostFile(root.path / "TARNWICK" / name);
        // A missing file reads as "<missing>", so the comparison fails visibly instead of matching
        // an empty expectation.
        return bytes ? *bytes : "<missing>";
    }
    // Collects item names in list order, so whole lists can be compared at once.
    static std::vector<std::string> Names(const std::vector<server::codeman::UserApiItem>& items)
    {
        std::vector<std::string> names;
        for (const auto& item : items)
            names.push_back(item.name);
        return names;
    }
};

TEST_F(UserApis, TheListFileRoundTripsAndSkipsLinesThatAreNoEntries)
{
    // With no list file yet, reading gives no entries rather than an error.
    EXPECT_TRUE(server::codeman::ReadUserApiList(files, "C:\\TARNWICK\\").entries.empty());
    // The second entry has an empty title.
    std::vector<UserApi> entries {{"C:\\A.BAS", "First", "C:\\A.HLP"}, {"C:\\B.BAS", "", "gone"}, {"C:\\C.TXT", "Third", ""}};
    ASSERT_TRUE(server::codeman::WriteUserApiList(files, "C:\\TARNWICK\\", entries));
    // The entry with an empty title is not written at all, together with its help. Each kept entry
    // is file|title|help plus CR LF, and an empty help still leaves the final bar.
    EXPECT_EQ(Read("TWKUAPI.TDF"), "C:\\A.BAS|First|C:\\A.HLP\r\nC:\\C.TXT|Third|\r\n");
    auto back = server::codeman::ReadUserApiList(files, "C:\\TARNWICK\\");
    ASSERT_EQ(back.entries.size(), 2u);
    // Index 1 is C.TXT because B.BAS was never written.
    EXPECT_EQ(back.entries[1].file, "C:\\C.TXT");
    EXPECT_EQ(back.entries[1].help, "");
    // No notice is set when every line was a valid entry.
    EXPECT_FALSE(back.notice);

    // One "|": file and title; no "|", an empty title or a blank line: skipped, the first told.
    Write("TWKUAPI.TDF", "C:\\ONE.BAS|One\r\nno bar here\r\n\r\nC:\\X.BAS||C:\\X.HLP\r\nC:\\T.BAS|Two|C:\\T.HLP|extra\n");
    auto odd = server::codeman::ReadUserApiList(files, "C:\\TARNWICK\\");
    ASSERT_EQ(odd.entries.size(), 2u);
    EXPECT_EQ(odd.entries[0].title, "One");
    EXPECT_EQ(odd.entries[0].help, "");
    // Everything after the second bar is the help, so the extra field stays in it.
    EXPECT_EQ(odd.entries[1].help, "C:\\T.HLP|extra");
    ASSERT_TRUE(odd.notice);
    EXPECT_EQ(*odd.notice, "C:\\TARNWICK\\TWKUAPI.TDF, line 2: not a user API entry (file|title|help file); such lines are skipped.");

    // No limit on the number of entries.
    std::vector<UserApi> many;
    // 250 entries are written and all of them must read back.
    for (int i = 0; i < 250; ++i)
        many.push_back({"C:\\F" + std::to_string(i) + ".BAS", "Title " + std::to_string(i), ""});
    ASSERT_TRUE(server::codeman::WriteUserApiList(files, "C:\\TARNWICK\\", many));
    auto read = server::codeman::ReadUserApiList(files, "C:\\TARNWICK\\");
    ASSERT_EQ(read.entries.size(), 250u);
    EXPECT_EQ(read.entries[249].title, "Title 249");
}

// Each case is a module's lines with the names expected in its three lists, and whether
// ParseUserApi refuses the module.
TEST_F(UserApis, ReadingAModuleListsItsNamesOrRefusesIt)
{
    struct Case {
        const char* what;
        std::vector<std::string_view> lines;
        std::vector<std::string> calls, constants, types;
        bool refused = false;
    };
    // Attribute, Option, comment, #If and Def lines, and the lines inside a Type, are accepted. An
    // indented "End Type" still closes its block. "Const SW_SHOW= 5" still yields SW_SHOW without
    // a space before "=". TYPED is read as a constant name, not as a Type. A code line refuses the
    // module when it is first, but not after a Global or Type line.
    const Case cases[] = {
        {"the usual lines",
            {"Attribute VB_Name = \"modApi\"", "Option Explicit", "' a comment", "#If Win32 Then", "#End If", "DefLng A-Z",
                "Public Declare Function GetTickCount Lib \"kernel32\" () As Long", "Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)",
                "Public Const MAX_PATH = 260", "Const SW_SHOW= 5", "Public Type POINTAPI", "    x As Long", "    End Type", "Type RECT",
                "End Type", "Word"},
            {"GetTickCount", "Sleep"}, {"MAX_PATH", "SW_SHOW"}, {"POINTAPI", "RECT"}},
        {"a module that starts with private declarations",
            {"Option Explicit", "Private Const TYPED As Long = 1", "Private Declare Sub B Lib \"b\" ()", "private Type T", "End Type"}, {"B"},
            {"TYPED"}, {"T"}},
        {"a code line refuses", {"Sub Main()", "End Sub"}, {}, {}, {}, true},
        {"a global line turns the check off", {"Global Const G = 1", "Private Sub X()"}, {}, {"G"}, {}},
        {"so does a type", {"Type T", "  a As Long", "End Type", "Sub X()"}, {}, {}, {"T"}},
        {"a constant without a value is not listed", {"Public Const NOTHING", "Const Y=2"}, {}, {"Y"}, {}},
    };
    for (const Case& c : cases) {
        // Labels every failing expectation with the case it came from.
        SCOPED_TRACE(c.what);
        std::string text;
        // Every line, the last included, ends with CR LF.
        for (auto line : c.lines)
            text.append(line).append("\r\n");
        UserApiModule module = server::codeman::ParseUserApi(text);
        EXPECT_EQ(module.refused, c.refused);
        EXPECT_EQ(Names(module.calls), c.calls);
        EXPECT_EQ(Names(module.constants), c.constants);
        EXPECT_EQ(Names(module.types), c.types);
    }
}

TEST_F(UserApis, SelectTakesTheLineOrTheTypeBlockAtTheItemsPosition)
{
    // The same module is written once with CR LF endings and once with bare LF endings.
    for (std::string_view end : {"\r\n", "\n"}) {
        SCOPED_TRACE(end == "\n" ? "LF" : "CR LF");
        std::string text;
        for (std::string_view line : {"Option Explicit", "Public Const A = 1", "Public Const B = 2", "Public Type P", "    x As Long",
                 "  END TYPE  ' done", "Public Type Open", "    y As Long"})
            text.append(line).append(end);
        Write("M.BAS", text);
        UserApiModule module = server::codeman::ReadUserApi(files, "C:\\TARNWICK\\M.BAS");
        ASSERT_EQ(module.constants.size(), 2u);
        // UserApiLineAt gives the whole line at the item's position, without its line ending,
        // whichever ending the file uses.
        EXPECT_EQ(server::codeman::UserApiLineAt(files, "C:\\TARNWICK\\M.BAS", module.constants[1].position), "Public Const B = 2");
        ASSERT_EQ(module.types.size(), 2u);
        // The block starts with "\r\n" and is joined with CR LF even when the file uses LF. It
        // ends at an indented, upper-case END TYPE and keeps that line's trailing comment.
        EXPECT_EQ(server::codeman::UserApiTypeAt(files, "C:\\TARNWICK\\M.BAS", module.types[0].position),
            "\r\nPublic Type P\r\n    x As Long\r\n  END TYPE  ' done");
        // A block without an end runs to the end of the file.
        EXPECT_EQ(server::codeman::UserApiTypeAt(files, "C:\\TARNWICK\\M.BAS", module.types[1].position), "\r\nPublic Type Open\r\n    y As Long");
    }
    // A missing file reads as not readable.
    EXPECT_FALSE(server::codeman::ReadUserApi(files, "C:\\TARNWICK\\GONE.BAS").readable);
    // A name with a wildcard is not read as a file either.
    EXPECT_FALSE(server::codeman::ReadUserApi(files, "C:\\TARNWICK\\M.*").readable);
    // A missing file gives no line.
    EXPECT_FALSE(server::codeman::UserApiLineAt(files, "C:\\TARNWICK\\GONE.BAS", 1));
}

// Find text without wildcards matches anywhere in the entry, ignoring case, as "tick" in
// GetTickCount or "[" in "A[B". Text with *, ? or # must match the whole entry. So "get*" misses
// MyGetTick, and each "#" takes one digit, which makes "item##" need exactly two. The pattern
// "a[*" does not match "A[B".
TEST_F(UserApis, FindMatchesByContainsOrByPattern)
{
    struct Case {
        std::string_view entry, text;
        bool match;
    };
    const Case cases[] = {
        {"GetTickCount", "tick", true},   {"GetTickCount", "get*", true},  {"MyGetTick", "get*", false},
        {"GetTickCount", "GetTickCoun?", true}, {"Item12", "item##", true}, {"Item1", "item##", false},
        {"A[B", "[", true},               {"A[B", "a[*", false},           {"WM_SIZE", "WM_*SIZE", true},
    };
    // The streamed entry and text name the failing case.
    for (const Case& c : cases)
        EXPECT_EQ(server::codeman::UserApiFindMatches(c.entry, c.text), c.match) << c.entry << " / " << c.text;
}

} // namespace
