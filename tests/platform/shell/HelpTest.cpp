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
    // A context call shows the help window titled with the file name and the topic number.
    ASSERT_TRUE(WinHelp(desktop, owner, file, HELP_CONTEXT, 115));
    HWND help = FindHelpWindow(desktop, file);
    ASSERT_TRUE(help);
    EXPECT_EQ(desktop.GetWindowText(help), "Tarnwick.Hlp - Topic 115");
    EXPECT_TRUE(desktop.IsWindowVisible(help));
    // The help window's thread has to differ from the application's own.
    EXPECT_NE(desktop.GetWindowThreadProcessId(help), desktop.GetProcessThread(app)) << "help runs in its own process";

    // Paths are matched without regard to case, so the window is reused. Its title now uses the
    // file name as this call spelled it.
    ASSERT_TRUE(WinHelp(desktop, owner, "c:\\twk\\TARNWICK.HLP", HELP_KEY, "Align"));
    EXPECT_EQ(FindHelpWindow(desktop, file), help) << "the same file reuses its window";
    EXPECT_EQ(desktop.GetWindowText(help), "TARNWICK.HLP - Keyword: Align");

    // HELP_QUIT destroys the window itself, not only hides it.
    ASSERT_TRUE(WinHelp(desktop, owner, file, HELP_QUIT));
    EXPECT_FALSE(desktop.IsWindow(help));

    // Every call is recorded, the quit included, with its command and its data or keyword.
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
    // The file exists here; only the command is unknown.
    EXPECT_FALSE(WinHelp(desktop, owner, "C:\\TWK\\Tarnwick.Hlp", 0x7777, 1)) << "unknown command";
    EXPECT_FALSE(FindHelpWindow(desktop, "NOPE.HLP"));
    EXPECT_TRUE(WinHelp(desktop, owner, "C:\\TWK\\NOPE.HLP", HELP_QUIT)) << "quitting always succeeds";
    // Failed calls are recorded too, and the first record is marked as not succeeded.
    ASSERT_EQ(shell.HelpCalls().size(), 3u);
    EXPECT_FALSE(shell.HelpCalls()[0].succeeded);
}

TEST_F(HelpTest, AHelpBookShowsItsTopicsFollowsLinksAndGoesBack)
{
    // The book format: a "TWKHELP 1" header, a title, the contents topic number, and topics opened
    // by "#N Title", with links written [[text|N]].
    ASSERT_TRUE(files.WriteAllBytes("C:\\TWK\\BOOK.HLP",
        "TWKHELP 1\r\nTitle: Book\r\nContents: 0\r\n\r\n#0 Contents\r\nSee [[the palette|45]] or [[Zoom|50]].\r\n"
        "#45 Alignment Palette\r\nLines up controls. Back to [[Contents|0]].\r\n#50 Zoom\r\nMagnifies.\r\n"));
    const std::string file = "C:\\TWK\\BOOK.HLP";
    ASSERT_TRUE(WinHelp(desktop, owner, file, HELP_CONTEXT, 45));
    HWND help = FindHelpWindow(desktop, file);
    ASSERT_TRUE(help);
    // The title uses the topic's own title and not its number.
    EXPECT_EQ(desktop.GetWindowText(help), "BOOK.HLP - Alignment Palette");
    EXPECT_EQ(HelpWindowTopic(desktop, help), 45u);

    EXPECT_TRUE(FollowHelpLink(desktop, help, "Contents"));
    EXPECT_EQ(desktop.GetWindowText(help), "BOOK.HLP - Contents");
    // Links are followed by their text; topic 0 has no link called "Nowhere", so nothing changes.
    EXPECT_FALSE(FollowHelpLink(desktop, help, "Nowhere"));
    EXPECT_TRUE(FollowHelpLink(desktop, help, "Zoom"));
    EXPECT_EQ(HelpWindowTopic(desktop, help), 50u);

    // The Back button (left of the bar's second button) goes to the topics shown before.
    desktop.SendMessage(help, WM_LBUTTONDOWN, 0, MAKELPARAM(100, 12));
    EXPECT_EQ(HelpWindowTopic(desktop, help), 0u);
    desktop.SendMessage(help, WM_LBUTTONDOWN, 0, MAKELPARAM(100, 12));
    EXPECT_EQ(HelpWindowTopic(desktop, help), 45u);
    // The Contents button, and the contents and keyword commands.
    desktop.SendMessage(help, WM_LBUTTONDOWN, 0, MAKELPARAM(20, 12));
    EXPECT_EQ(HelpWindowTopic(desktop, help), 0u);
    ASSERT_TRUE(WinHelp(desktop, owner, file, HELP_KEY, "palette"));
    EXPECT_EQ(HelpWindowTopic(desktop, help), 45u);
    ASSERT_TRUE(WinHelp(desktop, owner, file, HELP_CONTENTS));
    EXPECT_EQ(desktop.GetWindowText(help), "BOOK.HLP - Contents");
    // A context number without a topic says so in the window.
    ASSERT_TRUE(WinHelp(desktop, owner, file, HELP_CONTEXT, 999));
    EXPECT_EQ(desktop.GetWindowText(help), "BOOK.HLP - Topic 999");
}

TEST(HelpBook, ReadsTheFormatAndNamesTheLineOfAFault)
{
    // The result is nullopt when the text is not a help book at all, and a value holding either
    // the book or an error when it is.
    EXPECT_FALSE(ReadHelpBook("x").has_value()) << "not a help book";
    // The "; note" line is skipped, the blank line ends topic 7's paragraph, and topic 8 has no
    // text.
    auto book = ReadHelpBook("TWKHELP 1\nTitle: T\nContents: 7\n; note\n#7 Seven\nOne [[link|7]] here.\n\n#8 Eight\n");
    ASSERT_TRUE(book && *book);
    EXPECT_EQ((*book)->title, "T");
    EXPECT_EQ((*book)->topics.at(7).paragraphs, std::vector<std::string> {"One [[link|7]] here."});
    // Only a link with a numeric target becomes a run of its own. "[[not a link|x]]" stays plain
    // text inside the last run, which gives 3 runs: "One ", the link, and the rest.
    auto runs = HelpRuns("One [[link|7]] here, [[not a link|x]].");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, "link");
    EXPECT_EQ(runs[1].link, 7u);
    EXPECT_EQ(runs[2].text, " here, [[not a link|x]].");

    const std::pair<const char*, const char*> faults[] = {
        {"TWKHELP 1\nContents: 1\n#0 Zero\n", "line 1: no contents topic 1"},
        {"TWKHELP 1\nWhat\n#0 Zero\n", "line 2: \"Title: \", \"Contents: \" or a topic line expected"},
        {"TWKHELP 1\n#x Zero\n", "line 2: a topic line \"#N Title\" expected"},
        {"TWKHELP 1\n#0 Zero\n#0 Again\n", "line 3: a second topic 0"},
        {"TWKHELP 1\n#0 Zero\nTo [[one|1]].\n", "line 1: topic 0 links to a topic 1 the file lacks"},
    };
    for (const auto& [text, fault] : faults) {
        auto read = ReadHelpBook(text);
        ASSERT_TRUE(read) << text;
        ASSERT_FALSE(*read) << text;
        EXPECT_EQ(read->error(), fault);
    }
}

} // namespace
