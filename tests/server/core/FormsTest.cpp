// The server's own forms and the helpers built on them: the wait window, centring, the hint box,
// the busy state, the message-box routine and help, and unloading the forms at shut-down.
#include "platform/forms/Label.h"
#include "platform/forms/Program.h"
#include "platform/shell/Help.h"
#include "platform/shell/Shell.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/core/StartUp.h"
#include "tests/server/core/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

// `screen` is declared after `state`, so it is bound once the state and its forms program exist.
struct ServerForms : ::testing::Test {
    servertest::Machine machine;
    server::ServerState state {machine.Environment(), {"C:\\TARNWICK\\TARNWICK.EXE", "C:\\TARNWICK"}};
    forms::Screen& screen = state.FormsProgram().GetScreen();
};

TEST_F(ServerForms, WaitFormLayoutCentredAndTopmost)
{
    server::WaitForm& wait = state.Wait();
    wait.SetMessage("Setting the tab order");
    wait.Show();
    EXPECT_EQ(wait.Caption(), "Working...");
    EXPECT_EQ(wait.BorderStyle(), 3);
    EXPECT_FALSE(wait.ControlBox());
    EXPECT_FALSE(wait.MinButton());
    EXPECT_FALSE(wait.MaxButton());
    EXPECT_FALSE(wait.ShowInTaskbar());
    EXPECT_TRUE(wait.Topmost());
    EXPECT_TRUE(machine.desktop.IsTopmost(wait.hWnd()));
    ASSERT_NE(wait.Message(), nullptr);
    EXPECT_EQ(wait.Message()->Caption(), "Setting the tab order");
    EXPECT_TRUE(wait.Message()->Font().bold);
    EXPECT_EQ(wait.Message()->Alignment(), 2);
    auto* pleaseWait = wait.Control<forms::Label>("lblPleaseWait");
    ASSERT_NE(pleaseWait, nullptr);
    EXPECT_EQ(pleaseWait->Caption(), "Please wait...");
    // Centring puts Left at half the spare width: (screen width − form width) / 2.
    EXPECT_DOUBLE_EQ(wait.Left(), (screen.Width() - wait.Width()) / 2);
    EXPECT_DOUBLE_EQ(wait.Top(), (screen.Height() - wait.Height()) / 2);
}

TEST_F(ServerForms, WaitFormTidiesItsCaptionOnLoad)
{
    server::WaitForm& wait = state.Wait();
    // Load removes the "TARNWICK: " prefix, so "TARNWICK: Sorting controls" becomes "Sorting
    // controls".
    wait.SetCaption("TARNWICK: Sorting controls");
    wait.Load();
    EXPECT_EQ(wait.Caption(), "Sorting controls");
}

TEST_F(ServerForms, CenterFormSplitsTheSpareRoomEvenly)
{
    struct Case {
        double width, height;
    };
    // An odd size leaves half a twip; a form larger than the screen hangs over both edges.
    for (const Case c : {Case {3000, 1500}, Case {3001, 1501}, Case {screen.Width() + 600, screen.Height() + 300}}) {
        // The same hint form is reused for every case. Moving it to the origin first keeps each
        // result independent of the case before it.
        server::HintBox& form = state.Hint();
        form.Load();
        form.Move(0, 0, c.width, c.height);
        server::CenterForm(form);
        EXPECT_DOUBLE_EQ(form.Left(), (screen.Width() - form.Width()) / 2) << c.width;
        EXPECT_DOUBLE_EQ(form.Top(), (screen.Height() - form.Height()) / 2) << c.height;
    }
    // The spare room is 9600 − 10200 = −600, and half of that is −300, so a form wider than the
    // screen hangs 300 twips over each side.
    EXPECT_DOUBLE_EQ(server::CenteredPosition(9600, 10200), -300);
}

TEST_F(ServerForms, HintShowsBesideThePointWithoutActivatingAndHides)
{
    win::HWND ide = machine.MakeWindow("wndclass_desked_gsk", "IDE");
    // Making the IDE active first lets the test show that `ShowHint` does not take activation away
    // from it.
    machine.desktop.SetActiveWindow(ide);
    state.ShowHint(100, 200, "Click the reference control");
    server::HintBox& hint = state.Hint();
    ASSERT_NE(hint.Tip(), nullptr);
    EXPECT_EQ(hint.Tip()->Caption(), "Click the reference control");
    EXPECT_TRUE(hint.Visible());
    EXPECT_EQ(machine.desktop.GetActiveWindow(), ide);
    // At 15 twips per pixel, the box sits 29 pixels right of the point, (100 + 29) * 15 = 1935,
    // and level with it, 200 * 15 = 3000.
    EXPECT_DOUBLE_EQ(hint.Left(), 129 * 15);
    EXPECT_DOUBLE_EQ(hint.Top(), 200 * 15);
    // Within the one pixel the window's size is rounded to.
    EXPECT_NEAR(hint.Width(), hint.Tip()->Width() + 70, 7.5);
    EXPECT_NEAR(hint.Height(), hint.Tip()->Height() + 50, 7.5);
    // A longer text makes a wider box.
    double shortWidth = hint.Width();
    state.ShowHint(100, 200, "Click the reference control, or press Esc to stop");
    EXPECT_GT(hint.Width(), shortWidth);

    // Hiding leaves the form loaded, so the next hint can reuse it.
    state.HideHint();
    EXPECT_FALSE(hint.Visible());
    EXPECT_TRUE(hint.IsLoaded());
}

TEST_F(ServerForms, BusyStateOnOnAgainAndOff)
{
    win::Desktop& d = machine.desktop;
    state.SetBusy(true);
    // Busy gives mouse capture to the toolbar window and sets mouse pointer 11.
    win::HWND holder = state.ToolbarWindow();
    EXPECT_NE(holder, 0u);
    EXPECT_EQ(screen.MousePointer(), 11);
    EXPECT_TRUE(state.WaitHookEnabled());
    EXPECT_EQ(d.GetCapture(), holder);

    // Switching on again changes nothing, so one switch off undoes it all.
    state.SetBusy(true);
    EXPECT_EQ(screen.MousePointer(), 11);
    EXPECT_EQ(d.GetCapture(), holder);
    state.SetBusy(false);
    EXPECT_FALSE(state.IsBusy());
    EXPECT_EQ(screen.MousePointer(), 0);
    EXPECT_FALSE(state.WaitHookEnabled());
    EXPECT_EQ(d.GetCapture(), 0u);

    // Off while off leaves another window's capture alone.
    win::HWND other = machine.MakeWindow("IdeChild", "other");
    // Another window now holds capture, so the next off switch, made while already off, must leave
    // it alone.
    d.SetCapture(other);
    state.SetBusy(false);
    EXPECT_EQ(d.GetCapture(), other);
}

TEST_F(ServerForms, MessageBoxIsOwnedByTheGivenWindowOrTheIde)
{
    shell::Shell& shell = shell::Shell::Of(machine.desktop);
    state.Handles().mainWindow = machine.MakeWindow("wndclass_desked_gsk", "IDE");
    win::HWND dialog = machine.MakeWindow("IdeChild", "Options");

    // Queued answers are given to the boxes in the order they appear.
    machine.desktop.QueueMessageBoxAnswer(win::IDNO);
    // No owner is given, so the box is owned by the IDE's main window.
    EXPECT_EQ(state.MessageBox("Save the changes?", 36, "Code Manager"), win::IDNO);
    machine.desktop.QueueMessageBoxAnswer(win::IDOK);
    EXPECT_EQ(state.MessageBox("Done.", 64, "", dialog), win::IDOK);

    ASSERT_EQ(shell.Boxes().size(), 2u);
    EXPECT_EQ(shell.Boxes()[0].owner, state.Handles().mainWindow);
    EXPECT_EQ(shell.Boxes()[0].caption, "Code Manager");
    EXPECT_EQ(shell.Boxes()[0].style, 36u);
    EXPECT_EQ(shell.Boxes()[0].text, "Save the changes?");
    EXPECT_EQ(shell.Boxes()[1].owner, dialog);
    EXPECT_EQ(shell.Boxes()[1].caption, "");

    // While a box is up the server knows it shows and by which caption; afterwards it does not.
    bool showing = false;
    std::string caption;
    // The sink runs while the box is up, which is when the server's showing flag and caption are
    // sampled.
    shell.SetReportSink([&](const std::string&) {
        showing = state.messageBoxShowing;
        caption = state.messageBoxCaption;
    });
    EXPECT_EQ(state.MessageBox("Nothing to align.", 48, "Alignment"), win::IDOK);
    // Clearing the sink stops later boxes from writing into this test's local variables.
    shell.SetReportSink({});
    EXPECT_TRUE(showing);
    EXPECT_EQ(caption, "Alignment");
    EXPECT_FALSE(state.messageBoxShowing);
    EXPECT_EQ(state.messageBoxCaption, "");
}

TEST_F(ServerForms, HelpOpensTheProgramsHelpFileAtTheContext)
{
    // The help file is "Tarnwick.Hlp" in the program's folder. It opens at context 2010, owned by
    // the toolbar window.
    state.ShowHelp(2010);
    const std::vector<shell::HelpCall>& calls = shell::Shell::Of(machine.desktop).HelpCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].file, "C:\\TARNWICK\\Tarnwick.Hlp");
    EXPECT_EQ(calls[0].command, shell::HELP_CONTEXT);
    EXPECT_EQ(calls[0].data, 2010u);
    EXPECT_EQ(calls[0].owner, state.ToolbarWindow());
}

TEST_F(ServerForms, ShutDownUnloadsTheFormsStillLoadedMostRecentFirst)
{
    // A form made from inline layout text, so the order test covers a form that is not one of the
    // server's own.
    forms::Form other(state.FormsProgram(), "VERSION 4.00\r\nBegin VB.Form frmOther\r\nEnd\r\n", "frmOther.frm");
    std::vector<std::string> unloaded;
    auto record = [&](forms::Form& form) {
        // The handler keeps a reference to its form, so each form must outlive `ShutMeDown`.
        form.Form_Unload = [&unloaded, &form](int&) { unloaded.push_back(form.Name()); };
    };
    record(state.Hint());
    record(state.Wait());
    record(other);
    // Forms are loaded Wait, Hint, then other, and must unload in the reverse order.
    state.Wait().Load();
    state.Hint().Load();
    other.Load();

    server::ShutMeDown(state);
    EXPECT_EQ(unloaded, (std::vector<std::string> {"frmOther", "HintBox", "WaitForm"}));
    // After shut-down the forms program holds no forms at all.
    EXPECT_TRUE(state.FormsProgram().Forms().empty());
}

} // namespace
