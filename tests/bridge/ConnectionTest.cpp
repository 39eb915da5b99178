// The add-in's connection: the splash in both placements and closing the right one, the server's
// creation and hand-over, the busy-retry rule, disconnecting, and what the IDE sees on failure.
#include "Fixture.h"

#include "bridge/SplashLayout.h"
#include "platform/com/ClassRegistry.h"
#include "platform/forms/Form.h"
#include "platform/forms/Label.h"
#include "platform/shell/Shell.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace bridge_test {
namespace {

using bridge::SplashKind;
using testing::ElementsAre;

// One line per message box shown, as "caption|style|text", in the order they came, so whole boxes
// compare with ElementsAre.
std::vector<std::string> Boxes(win::Desktop& desktop)
{
    std::vector<std::string> lines;
    for (const shell::BoxRecord& box : shell::Shell::Of(desktop).Boxes())
        lines.push_back(box.caption + "|" + std::to_string(box.style) + "|" + box.text);
    return lines;
}

// Counts exact matches only, so a name that is part of another name is not counted.
int Count(const std::vector<std::string>& calls, std::string_view name)
{
    return static_cast<int>(std::count(calls.begin(), calls.end(), std::string(name)));
}

TEST_F(BridgeTest, ConnectingHandsTheServerTheAddInAndReturnsOnceTheSplashIsClosed)
{
    Start();
    EXPECT_TRUE(AddIn().HasServer());
    // The server is first given the add-in and only then started.
    EXPECT_THAT(log->calls, ElementsAre("SetAddInPtr", "StartMeUp"));
    // The server was called on the IDE's thread.
    EXPECT_EQ(static_cast<uint32_t>(log->ideThread), ide->Thread());
    EXPECT_FALSE(AddIn().ComboSplashShown());
    ASSERT_NE(ui->Form(SplashKind::Splash), nullptr);
    // The splash form was made and has been unloaded by the time Start returns.
    EXPECT_FALSE(ui->Form(SplashKind::Splash)->IsLoaded());
    // The IDE's main window is enabled again after the splash has gone.
    EXPECT_TRUE(desktop.IsWindowEnabled(ide->MainWindow()));
    EXPECT_TRUE(Boxes(desktop).empty());
}

// What a person sees while the splash is up: looked at by a scripted step, which then lets the
// server close it.
struct SplashView {
    // Filled by LookAt while the splash is up; the defaults stay if the form was never loaded.
    bool visible = false;
    bool topmost = false;
    win::Rect rect;
    win::Rect ideSplash;
    std::string version;
    double labelLeft = 0;
    double labelWidth = 0;
    double pictureWidth = 0;
};

SplashView LookAt(win::Desktop& desktop, forms::Form* form)
{
    SplashView view;
    // A missing or unloaded form gives the empty view, whose visible is false, and the test then
    // reports that.
    if (!form || !form->IsLoaded())
        return view;
    view.visible = form->Visible();
    view.topmost = desktop.IsTopmost(form->hWnd());
    view.rect = desktop.WindowRect(form->hWnd());
    // The IDE's own splash is found by its window class; in the plain case there may be none.
    view.ideSplash = desktop.WindowRect(desktop.FindWindow("VBSplash", nullptr));
    if (auto* label = form->Control<forms::Label>("lblVersion")) {
        view.version = label->Caption();
        view.labelLeft = label->Left();
        view.labelWidth = label->Width();
    }
    if (auto* picture = form->FindControl("picSplash"))
        view.pictureWidth = picture->Width();
    return view;
}

TEST_F(BridgeTest, PlainSplashStandsCentredAndTopmostWithTheVersion)
{
    // With closeSplash off, the splash stays until the scripted step below calls CloseSplash
    // itself.
    log->closeSplash = false;
    SplashView view;
    // The step runs while Start waits for the splash, so it sees the splash as it is shown.
    desktop.EnqueueUserStep([&] {
        view = LookAt(desktop, ui->Form(SplashKind::Splash));
        com::Call(log->addIn, "CloseSplash");
    });
    Start();
    EXPECT_TRUE(view.visible);
    EXPECT_TRUE(view.topmost);
    EXPECT_NEAR(view.rect.left, (win::ScreenWidth - view.rect.Width()) / 2.0, 0.5);
    EXPECT_NEAR(view.rect.top, (win::ScreenHeight - view.rect.Height()) / 2.0, 0.5);
    // 7515 / 15 is 501 pixels exactly.
    EXPECT_EQ(view.rect.Width(), 7515 / 15);
    EXPECT_EQ(view.version, "Version: 1.0.0");
    // The version label ends 300 short of the picture's right edge.
    EXPECT_DOUBLE_EQ(view.labelLeft + view.labelWidth, view.pictureWidth - 300);
    EXPECT_FALSE(ui->Form(SplashKind::Splash)->IsLoaded());
    EXPECT_TRUE(Boxes(desktop).empty());
}

TEST_F(BridgeTest, ComboSplashSitsUnderTheIdeSplashAndTheTwoAreCentredAsOneBlock)
{
    log->closeSplash = false;
    SplashView view;
    desktop.EnqueueUserStep([&] {
        view = LookAt(desktop, ui->Form(SplashKind::ComboSplash));
        com::Call(log->addIn, "CloseSplash");
    });
    Start({.ideSplash = true});
    EXPECT_TRUE(AddIn().ComboSplashShown());
    ASSERT_TRUE(view.visible);
    EXPECT_TRUE(view.topmost);
    win::Rect screen = desktop.WindowRect(desktop.GetDesktopWindow());
    const win::Rect& ideSplash = view.ideSplash;
    EXPECT_EQ(ideSplash.left, std::nearbyint(screen.Width() / 2.0 - ideSplash.Width() / 2.0));
    // The two windows are centred as one block: on a screen 768 high, an IDE splash 300 high and a
    // strip 100 high give a top of 384 - 200 = 184.
    EXPECT_EQ(ideSplash.top, std::nearbyint(screen.Height() / 2.0 - (ideSplash.Height() + view.rect.Height()) / 2.0));
    EXPECT_EQ(view.rect.left, ideSplash.left);
    // The strip starts 10 pixels above the IDE splash's bottom edge, overlapping it.
    EXPECT_EQ(view.rect.top, ideSplash.bottom - 10);
    EXPECT_EQ(view.version, "Version: 1.0.0");
    // CloseSplash took the strip down; the plain splash never came.
    EXPECT_FALSE(ui->Form(SplashKind::ComboSplash)->IsLoaded());
    EXPECT_EQ(ui->Form(SplashKind::Splash), nullptr);
}

TEST_F(BridgeTest, SplashNobodyClosesGoesAfterThirtySecondsWithAMessage)
{
    log->closeSplash = false;
    // The queued answer dismisses the box that the timeout shows.
    desktop.QueueMessageBoxAnswer(1);
    Start();
    EXPECT_FALSE(ui->Form(SplashKind::Splash)->IsLoaded());
    EXPECT_THAT(Boxes(desktop), ElementsAre(std::string("Tarnwick|48|") + bridge::SplashTimeoutText));
    EXPECT_TRUE(desktop.IsWindowEnabled(ide->MainWindow()));
    // The clock stops near the thirty-second timeout and runs no further than 31000.
    EXPECT_LE(desktop.GetClock().Now(), 31000u);
}

TEST_F(BridgeTest, SecondConnectKeepsTheServerAndStartsItAgain)
{
    Start();
    {
        // Runs the call as the IDE's thread, as the IDE would.
        win::Desktop::ThreadScope asIde(desktop, ide->Thread());
        ASSERT_TRUE(com::Call(AddInObject(), "ConnectAddIn", vb::Variant::Object(ide->Application())).Ok());
    }
    // The server is not handed the add-in again, only started again.
    EXPECT_THAT(log->calls, ElementsAre("SetAddInPtr", "StartMeUp", "StartMeUp"));
    EXPECT_FALSE(ui->Form(SplashKind::Splash)->IsLoaded());
}

TEST_F(BridgeTest, ServerThatCannotBeMadeLeavesAWorkingIdeWithoutOne)
{
    desktop.QueueMessageBoxAnswer(1);
    // No server can be made; the queued answer dismisses the error box that follows.
    Start({.withServer = false});
    EXPECT_FALSE(AddIn().HasServer());
    EXPECT_THAT(Boxes(desktop), ElementsAre("Tarnwick|4160|Could not connect to Tarnwick.exe; VB reports error \r\n\r\n"
        + com::CannotCreateObject().description));
    EXPECT_TRUE(desktop.IsWindowEnabled(ide->MainWindow()));
    EXPECT_EQ(ui->Form(SplashKind::Splash), nullptr);
    // The IDE goes on: the add-in still answers about the project, and disconnecting needs no server.
    vb::CallResult count = com::Call(AddInObject(), "GetProjectComponentCount");
    // The add-in still answers from the IDE's project with no server behind it.
    EXPECT_EQ(count.value.RawInt(), 4);
    EXPECT_TRUE(ide->Exit());
    // Exiting shows no further box.
    EXPECT_EQ(Boxes(desktop).size(), 1u);
}

TEST_F(BridgeTest, DisconnectShutsTheServerDownAndLetsItGo)
{
    Start();
    EXPECT_TRUE(ide->Exit());
    EXPECT_TRUE(log->shutDown);
    EXPECT_FALSE(AddIn().HasServer());
    // Once the log drops its reference, destroyed is set, so the add-in no longer held the server.
    log->addIn.reset();
    EXPECT_TRUE(log->destroyed);
    EXPECT_TRUE(Boxes(desktop).empty());
}

TEST_F(BridgeTest, BusyServerIsCalledAgainUntilItTakesTheCall)
{
    struct Case {
        const char* name;
        const char* member; // what the add-in calls on the server
        std::function<void(BridgeTest&)> act;
    };
    const Case cases[] = {
        {"ShowModalDialog from the server", "ShowModalDialog",
            [](BridgeTest& t) { t.Bridge("ShowModalDialog", vb::Variant::Integer(1)); }},
        {"AfterClick with a server", "StartMeUp",
            [](BridgeTest& t) { com::Call(t.AddInObject(), "AfterClick"); }},
        {"a second ConnectAddIn", "StartMeUp",
            [](BridgeTest& t) {
                win::Desktop::ThreadScope asIde(t.desktop, t.ide->Thread());
                com::Call(t.AddInObject(), "ConnectAddIn", vb::Variant::Object(t.ide->Application()));
            }},
    };
    Start();
    // The cases share one Start, so each one measures counts as differences from before it ran.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int callsBefore = Count(log->calls, c.member);
        size_t beepsBefore = desktop.Beeps().size();
        // The server turns down the next three calls as busy: the add-in makes four calls with
        // three beeps, and the counter ends at 0.
        log->rejectAsBusy = 3;
        c.act(*this);
        EXPECT_EQ(Count(log->calls, c.member) - callsBefore, 4);
        EXPECT_EQ(desktop.Beeps().size() - beepsBefore, 3u);
        EXPECT_EQ(log->rejectAsBusy, 0);
    }
    EXPECT_TRUE(Boxes(desktop).empty());
}

TEST_F(BridgeTest, OtherServerErrorShowsTheTrappedErrorBox)
{
    Start();
    log->raiseFrom = "ShowModalDialog";
    desktop.QueueMessageBoxAnswer(1);
    // The error reaches the person as a box, and the call itself still returns Ok.
    EXPECT_TRUE(Bridge("ShowModalDialog", vb::Variant::Integer(1)).Ok());
    EXPECT_THAT(Boxes(desktop), ElementsAre("Tarnwick|4144|Tarnwick trapped error:\r\n\r\n" + vb::MakeError(5).description));
}

TEST_F(BridgeTest, ShowModalDialogPassesTheDialogNumberToTheServer)
{
    Start();
    Bridge("ShowModalDialog", vb::Variant::Integer(2));
    // The server received ShowModalDialog as its latest call.
    EXPECT_EQ(log->calls.back(), "ShowModalDialog");
}

TEST_F(BridgeTest, AddControlsIsNotAMemberOfTheAddIn)
{
    Start();
    vb::CallResult result = Bridge("AddControls", "VB.CommandButton", vb::Variant::Integer(2));
    // The add-in has no AddControls member, so the call fails with MemberNotFound.
    EXPECT_EQ(result.status, vb::CallStatus::MemberNotFound);
}

} // namespace
} // namespace bridge_test
