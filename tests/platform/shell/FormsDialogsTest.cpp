// The forms runtime's dialog service reaches the shell's dialogs of the desktop it was made for.
#include "platform/shell/FormsDialogs.h"

#include "platform/shell/Help.h"

#include "ShellFixture.h"

using namespace shell;

namespace {

class FormsDialogsTest : public ShellFixture { };

TEST_F(FormsDialogsTest, ServiceShowsTheShellsDialogs)
{
    // The service is made for the fixture's desktop, so answers queued on that desktop and its
    // shell reach the dialogs the service shows.
    auto service = std::make_shared<FormsDialogService>(desktop);

    forms::FileDialogRequest request;
    request.owner = owner;
    request.title = "Select Help File";
    request.filter = "Help Files(*.HLP)|*.HLP|";
    request.initDir = "C:\\TWK";
    // The queued name is joined to initDir exactly as it is for the shell's own open dialog.
    desktop.User().ChooseFile("tarnwick.hlp");
    std::optional<forms::FileDialogResult> chosen = service->GetOpenFileName(request);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->fileName, "C:\\TWK\\tarnwick.hlp");
    EXPECT_EQ(chosen->fileTitle, "tarnwick.hlp");
    EXPECT_FALSE(service->GetSaveFileName(request)) << "nothing queued: cancelled";

    forms::FontDialogRequest font;
    font.fontName = "Courier New";
    font.fontSize = 10;
    // An empty answer means OK with no change, so the font comes back as it was given.
    shell.QueueDialogAnswer({});
    std::optional<forms::FontDialogRequest> kept = service->ChooseFont(font);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->fontName, "Courier New") << "OK keeps the font it started with";
    EXPECT_EQ(kept->fontSize, 10);

    // The help call has to reach the shell's recorded help calls, keyword included.
    forms::HelpRequest help {owner, "C:\\TWK\\Tarnwick.Hlp", static_cast<int>(HELP_KEY), 0, "Align"};
    EXPECT_TRUE(service->WinHelp(help));
    ASSERT_FALSE(shell.HelpCalls().empty());
    EXPECT_EQ(shell.HelpCalls().back().keyword, "Align");
}

} // namespace
