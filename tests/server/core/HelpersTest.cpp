// The shared helpers: paths, the error report, the caption tidy, the input checks.
#include "platform/shell/Shell.h"
#include "server/core/Helpers.h"
#include "server/core/ServerState.h"
#include "tests/server/core/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

// The cases show that trailing spaces are trimmed before one backslash is added. A path that
// already ends in a backslash is not given a second one, inner spaces stay, and an empty path
// becomes a lone backslash.
TEST(HelpersTest, AddBackslash)
{
    struct Case {
        const char* path;
        const char* expected;
    };
    for (const Case& c : {Case {"C:\\VB ", "C:\\VB\\"}, Case {"C:\\VB\\", "C:\\VB\\"}, Case {"C:\\VB", "C:\\VB\\"},
             Case {"", "\\"}, Case {"C:\\A B  ", "C:\\A B\\"}})
        EXPECT_EQ(server::AddBackslash(c.path), c.expected) << '"' << c.path << '"';
}

TEST(HelpersTest, StripNulAndMinMax)
{
    // The string is built with an explicit length of 7 so the NUL and "def" really reach StripNul,
    // which keeps only the text before the first NUL.
    EXPECT_EQ(server::StripNul(std::string("abc\0def", 7)), "abc");
    EXPECT_EQ(server::StripNul("abc"), "abc");
    EXPECT_EQ(server::MinOf(3, -2), -2);
    EXPECT_EQ(server::MaxOf(3, -2), 3);
    // MaxOf's result is held to 32767, so 40000 against 1 gives 32767 rather than 40000.
    EXPECT_EQ(server::MaxOf(40000, 1), 32767);
}

TEST(HelpersTest, TidyCaption)
{
    struct Case {
        const char* caption;
        const char* expected;
    };
    // A leading dash and spaces are dropped, and the program's name is removed in any letter case.
    // A dash left after the removed name stays, as "- Working..." shows, and a caption that is
    // only the name becomes empty.
    for (const Case& c : {Case {"  - Customize Toolbar ", "Customize Toolbar"}, Case {"Tarnwick: Auto Tab", "Auto Tab"},
             Case {"TARNWICK - Working...", "- Working..."}, Case {"Working...", "Working..."}, Case {"Tarnwick", ""}})
        EXPECT_EQ(server::TidyCaption(c.caption), c.expected) << '"' << c.caption << '"';
}

TEST(HelpersTest, InputChecks)
{
    EXPECT_TRUE(server::NumberKeyPasses('7'));
    EXPECT_TRUE(server::NumberKeyPasses(8)); // backspace
    EXPECT_FALSE(server::NumberKeyPasses('a'));
    // Only digits and backspace pass, so the minus sign is refused as well as letters.
    EXPECT_FALSE(server::NumberKeyPasses('-'));
    EXPECT_TRUE(server::IsValidFileName("My File.txt"));
    for (const char* bad : {"a?b", "a*", "a|b", "<a", "a>", "a/b", "a\"b"})
        EXPECT_FALSE(server::IsValidFileName(bad)) << bad;
    EXPECT_TRUE(server::IsValidIdentifier("cmd_Open2"));
    // 40 characters is the longest identifier accepted; the 41-character case below fails.
    EXPECT_TRUE(server::IsValidIdentifier(std::string(40, 'a')));
    // An identifier must be non-empty, at most 40 characters, begin with a letter (not a digit or
    // underscore) and hold no dash.
    for (std::string bad : {std::string(), std::string(41, 'a'), std::string("2abc"), std::string("_a"), std::string("a-b")})
        EXPECT_FALSE(server::IsValidIdentifier(bad)) << bad;
    EXPECT_EQ(server::VersionText(1, 0, 3), "1.0.3");
}

TEST(HelpersTest, ReportErrorShowsItsTextUnderTheCaptionError)
{
    servertest::Machine machine;
    server::ServerState state(machine.Environment(), {"C:\\TARNWICK\\TARNWICK.EXE", "C:\\TARNWICK"});
    state.Handles().mainWindow = machine.MakeWindow("wndclass_desked_gsk", "IDE");

    // The queued answer closes the box ReportError raises, so the call returns instead of waiting
    // for a user.
    machine.desktop.QueueMessageBoxAnswer(win::IDOK);
    state.ReportError(1, "ID_NOTHING");
    ASSERT_EQ(shell::Shell::Of(machine.desktop).Boxes().size(), 1u);
    const shell::BoxRecord& box = shell::Shell::Of(machine.desktop).Boxes()[0];
    // The report puts the code, the data and the description looked up for code 1 on lines joined
    // by doubled lone CRs, padded so the labels line up.
    EXPECT_EQ(box.text, "  Error code: 1\r\r          Data: ID_NOTHING\r\rDescription: Toolbar button action not defined for key.");
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.style, 0u);
    EXPECT_EQ(box.owner, state.Handles().mainWindow);
    // The flag is cleared again once the box has been answered.
    EXPECT_FALSE(state.messageBoxShowing);

    EXPECT_TRUE(server::ErrorReportText(2, "x").ends_with("Description: Function not yet implemented. Ugh!"));
    // A code with no description still ends with the label and nothing after it.
    EXPECT_TRUE(server::ErrorReportText(7, "x").ends_with("Description: "));
    EXPECT_TRUE(server::ErrorReportText(-12, "").starts_with("  Error code: -12\r\r"));
}

TEST(HelpersTest, MachineHelpers)
{
    servertest::Machine machine;
    server::ServerState state(machine.Environment(), {"C:\\TARNWICK\\TARNWICK.EXE", "C:\\TARNWICK"});
    EXPECT_EQ(state.GetWindowsDir(), "C:\\WINDOWS\\");
    ASSERT_TRUE(machine.files.WriteAllBytes("C:\\TARNWICK\\TWKTIP.TDF", "tip"));
    // The file was written in upper case and is found in lower case, so the check ignores case; an
    // unknown drive gives false rather than an error.
    EXPECT_TRUE(state.FileExists("c:\\tarnwick\\twktip.tdf"));
    EXPECT_FALSE(state.FileExists("C:\\TARNWICK\\NONE.TDF"));
    EXPECT_FALSE(state.FileExists("Q:\\NODRIVE\\X.TDF"));

    // The desktop's default version gives 3; setting 3.95 gives 2 and 3.10 gives 1.
    EXPECT_EQ(state.GetWinVersion(), 3);
    win::OSVERSIONINFO early;
    early.dwMajorVersion = 3;
    early.dwMinorVersion = 95;
    machine.desktop.SetVersion(early);
    EXPECT_EQ(state.GetWinVersion(), 2);
    early.dwMinorVersion = 10;
    machine.desktop.SetVersion(early);
    EXPECT_EQ(state.GetWinVersion(), 1);
}

TEST(HelpersTest, TopmostOnAndOff)
{
    servertest::Machine machine;
    server::ServerState state(machine.Environment(), {"C:\\TARNWICK\\TARNWICK.EXE", "C:\\TARNWICK"});
    win::HWND notice = machine.MakeWindow("IdeChild", "notice");
    win::Rect before = machine.desktop.WindowRect(notice);
    state.SetTopmost(notice, true);
    EXPECT_TRUE(machine.desktop.IsTopmost(notice));
    state.SetTopmost(notice, false);
    EXPECT_FALSE(machine.desktop.IsTopmost(notice));
    // Switching topmost on and off must leave the window's position and size as they were.
    EXPECT_EQ(machine.desktop.WindowRect(notice), before);
}

} // namespace
