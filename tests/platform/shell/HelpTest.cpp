// Help calls: recorded, shown in one window per help file, closed with HELP_QUIT.
#include "platform/shell/Help.h"

#include "ShellFixture.h"

using namespace shell;
using namespace win;

namespace {

using HelpTest = ShellFixture;

TEST_F(HelpTest, TopicsShowInOneWindowPerFileUntilQuit)
{
    const std::string file = "C:\\TWK\\Tarnwick.Hlp";
    ASSERT_TRUE(WinHelp(desktop, owner, file, HELP_CONTEXT, 115));
    HWND help = FindHelpWindow(desktop, file);
    ASSERT_TRUE(help);
    EXPECT_EQ(desktop.GetWindowText(help), "Tarnwick.Hlp - Topic 115");
    EXPECT_TRUE(desktop.IsWindowVisible(help));
    EXPECT_NE(desktop.GetWindowThreadProcessId(help), desktop.GetProcessThread(app)) << "help runs in its own process";

    ASSERT_TRUE(WinHelp(desktop, owner, "c:\\twk\\TARNWICK.HLP", HELP_KEY, "Align"));
    EXPECT_EQ(FindHelpWindow(desktop, file), help) << "the same file reuses its window";
    EXPECT_EQ(desktop.GetWindowText(help), "TARNWICK.HLP - Keyword: Align");

    ASSERT_TRUE(WinHelp(desktop, owner, file, HELP_QUIT));
    EXPECT_FALSE(desktop.IsWindow(help));

    const auto& calls = shell.HelpCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].file, file);
    EXPECT_EQ(calls[0].command, HELP_CONTEXT);
    EXPECT_EQ(calls[0].data, 115u);
    EXPECT_EQ(calls[1].command, HELP_KEY);
    EXPECT_EQ(calls[1].keyword, "Align");
    EXPECT_EQ(calls[2].command, HELP_QUIT);
}

TEST_F(HelpTest, MissingFileFailsAndShowsNothing)
{
    EXPECT_FALSE(WinHelp(desktop, owner, "C:\\TWK\\NOPE.HLP", HELP_CONTEXT, 1));
    EXPECT_FALSE(WinHelp(desktop, owner, "C:\\TWK\\Tarnwick.Hlp", 0x7777, 1)) << "unknown command";
    EXPECT_FALSE(FindHelpWindow(desktop, "NOPE.HLP"));
    EXPECT_TRUE(WinHelp(desktop, owner, "C:\\TWK\\NOPE.HLP", HELP_QUIT)) << "quitting always succeeds";
    ASSERT_EQ(shell.HelpCalls().size(), 3u);
    EXPECT_FALSE(shell.HelpCalls()[0].succeeded);
}

} // namespace
