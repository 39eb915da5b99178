// Sending, posting, the pump, threads and modal loops.
#include "platform/win/Desktop.h"
#include "platform/win/ScriptedUser.h"
#include "tests/platform/win/Recorder.h"

#include <gtest/gtest.h>

namespace win {
namespace {

using test::Seen;

// Private message numbers above WM_USER, so filtering the Recorder's log by them leaves only what
// each test sends or posts, not the creation and default-procedure traffic.
constexpr UINT WM_A = WM_USER + 1;
constexpr UINT WM_B = WM_USER + 2;
constexpr UINT WM_C = WM_USER + 3;

TEST(Messages, SentMessagesRunAtOncePostedOnesWaitForThePumpInOrder)
{
    Desktop d;
    std::vector<Seen> log;
    test::RegisterRecorder(d, log);
    HWND w = d.CreateWindowEx(0, "Recorder", "w", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
    log.clear();
    d.PostMessage(w, WM_A, 1);
    d.PostMessage(w, WM_B, 2);
    d.SendMessage(w, WM_C, 3);
    // SendMessage has already run the procedure for WM_C, while WM_A and WM_B still wait in the
    // queue.
    EXPECT_EQ(test::MessagesOf(log, w, {WM_A, WM_B, WM_C}), (std::vector<UINT> {WM_C}));
    d.DoEvents();
    // The pump delivers the queued messages after the sent one, in the order they were posted.
    EXPECT_EQ(test::MessagesOf(log, w, {WM_A, WM_B, WM_C}), (std::vector<UINT> {WM_C, WM_A, WM_B}));
}

TEST(Messages, SendAcrossThreadsRunsAsTheTargetWhileTheSenderWaitsAndCanBeCalledBack)
{
    Desktop d;
    ProcessId ide = d.CreateProcess("VB32", "C:\\VB");
    ProcessId server = d.CreateProcess("TARNWICK", "C:\\TWK", {1, 2, 3});
    ThreadId ideThread = d.GetProcessThread(ide);
    ThreadId serverThread = d.GetProcessThread(server);
    HWND ideWindow = 0;
    HWND serverWindow = 0;
    bool callerBlockedDuringCall = false;
    ThreadId threadSeenInCallback = 0;
    // Both procedures capture serverWindow and serverThread by reference, so the call back on WM_A
    // uses the handle assigned further down, before the send that triggers it.
    d.RegisterClass("Ide", [&](Window& self, Message& msg) -> LRESULT {
        if (msg.message == WM_A) {
            // Sampled inside the call, while the server thread is still waiting for this procedure
            // to return.
            callerBlockedDuringCall = d.IsBlockedInOutgoingCall(serverThread);
            // Calls back into the waiting server, which serves it on its own thread.
            return d.SendMessage(serverWindow, WM_B) + 1;
        }
        return self.DefWindowProc(msg);
    });
    d.RegisterClass("Server", [&](Window& self, Message& msg) -> LRESULT {
        if (msg.message == WM_B) {
            threadSeenInCallback = d.GetCurrentThreadId();
            // The IDE procedure adds 1 to this, so the outer SendMessage returns 41 + 1 = 42.
            return 41;
        }
        return self.DefWindowProc(msg);
    });
    {
        // Creating the window under this scope makes the IDE thread its owner, which
        // GetWindowThreadProcessId reports at the end.
        Desktop::ThreadScope scope(d, ideThread);
        ideWindow = d.CreateWindowEx(0, "Ide", "IDE", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
    }
    LRESULT result = 0;
    {
        Desktop::ThreadScope scope(d, serverThread);
        serverWindow = d.CreateWindowEx(0, "Server", "", WS_POPUP, 0, 0, 10, 10);
        // Sent from the server thread to another thread's window: the procedure runs as the IDE
        // thread, and its nested send back runs as the server thread.
        result = d.SendMessage(ideWindow, WM_A);
        EXPECT_EQ(d.GetCurrentThreadId(), serverThread);
    }
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(callerBlockedDuringCall);
    EXPECT_EQ(threadSeenInCallback, serverThread);
    EXPECT_FALSE(d.IsBlockedInOutgoingCall(serverThread));
    EXPECT_EQ(d.GetWindowThreadProcessId(ideWindow), ideThread);
}

TEST(Messages, DoEventsSkipsAThreadBlockedInAnOutgoingCall)
{
    Desktop d;
    ThreadId a = d.GetProcessThread(d.CreateProcess("A"));
    ThreadId b = d.GetProcessThread(d.CreateProcess("B"));
    std::vector<Seen> log;
    test::RegisterRecorder(d, log);
    HWND wa = 0;
    {
        Desktop::ThreadScope scope(d, a);
        wa = d.CreateWindowEx(0, "Recorder", "", WS_POPUP, 0, 0, 10, 10);
    }
    d.PostMessage(wa, WM_A);
    int seenInside = -1;
    {
        Desktop::ThreadScope scope(d, a);
        // Thread a waits inside RunOnThread while b runs the body, so a counts as blocked in an
        // outgoing call throughout.
        d.RunOnThread(b, [&] {
            d.DoEvents();
            seenInside = test::Count(log, wa, WM_A);
        });
    }
    EXPECT_EQ(seenInside, 0);
    // Back outside the call, thread a is pumped and its message is delivered once.
    d.DoEvents();
    EXPECT_EQ(test::Count(log, wa, WM_A), 1);
}

TEST(Messages, StaleHandlesGiveErrorValues)
{
    Desktop d;
    HWND w = d.CreateWindowEx(0, "Static", "x", WS_POPUP, 0, 0, 10, 10);
    ASSERT_TRUE(d.DestroyWindow(w));
    EXPECT_FALSE(d.IsWindow(w));
    EXPECT_EQ(d.SendMessage(w, WM_A), 0);
    // A failing SendMessage returns 0, so only the last error tells the failure apart from a
    // procedure that returned 0.
    EXPECT_EQ(d.GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(d.PostMessage(w, WM_A));
    EXPECT_FALSE(d.DestroyWindow(w));
    EXPECT_FALSE(d.SetWindowPos(w, 0, 1, 1, 1, 1, 0));
    EXPECT_EQ(d.GetWindowText(w), "");
    Rect r;
    EXPECT_FALSE(d.GetWindowRect(w, r));
    EXPECT_EQ(d.SetTimer(w, 1, 10), 0u);
    HWND again = d.CreateWindowEx(0, "Static", "y", WS_POPUP, 0, 0, 10, 10);
    EXPECT_NE(again, w) << "handles are never reused";
    // An unregistered class name makes creation return a null handle with its own error code.
    EXPECT_EQ(d.CreateWindowEx(0, "NoSuchClass", "", WS_POPUP, 0, 0, 1, 1), 0u);
    EXPECT_EQ(d.GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
}

TEST(Messages, GetMessageReportsAStallInsteadOfHanging)
{
    Desktop d;
    Message msg;
    // With no posted message, no timer and no quit pending, GetMessage returns -1 and records a
    // diagnostic instead of blocking.
    EXPECT_EQ(d.GetMessage(msg), -1);
    EXPECT_FALSE(d.Diagnostics().empty());
    d.PostQuitMessage(3);
    // The quit message makes GetMessage return 0 and carries the exit code 3 in wParam.
    EXPECT_EQ(d.GetMessage(msg), 0);
    EXPECT_EQ(msg.wParam, 3u);
}

TEST(Messages, GetMessageWaitsForTheNextTimerOnTheVirtualClock)
{
    Desktop d;
    HWND w = d.CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 10, 10);
    d.SetTimer(w, 7, 250);
    Message msg;
    // Nothing else is queued, so GetMessage moves the virtual clock to the timer's due time, and a
    // fresh desktop then reads exactly 250.
    ASSERT_EQ(d.GetMessage(msg), 1);
    EXPECT_EQ(msg.message, WM_TIMER);
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_EQ(d.GetTickCount(), 250u);
}

// A small modal window of the test's own: the loop runs until its OK button is clicked.
TEST(Messages, ModalLoopEndsByAScriptedClickOnAWindowThatAppearsLater)
{
    Desktop d;
    ScriptedUser& user = d.User();
    HWND okButton = 0;
    bool closed = false;
    d.RegisterClass("OkButton", [&](Window& self, Message& msg) -> LRESULT {
        if (msg.message == WM_LBUTTONUP)
            closed = true;
        return self.DefWindowProc(msg);
    });
    HWND owner = d.CreateWindowEx(0, "Static", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300);
    // okButton is captured by reference, so the click targets whatever handle it holds when the
    // rule acts, which the timer sets right after opening the dialog.
    user.When(user.WindowAppears("Are you sure?"), [&] { user.Click(okButton); });
    // Opening the dialog a little later, from a timer, as a program would.
    d.SetTimer(owner, 1, 100, [&](HWND, UINT, UINT_PTR, DWORD) {
        // Killed first so the recurring timer opens the dialog only once.
        d.KillTimer(owner, 1);
        HWND dialog = d.CreateWindowEx(WS_EX_DLGMODALFRAME, "Static", "Are you sure?", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
            300, 300, 200, 100, owner);
        okButton = d.CreateWindowEx(0, "OkButton", "OK", WS_CHILD | WS_VISIBLE, 60, 40, 75, 23, dialog);
        d.EnableWindow(owner, false);
    });
    // Pumps until the predicate turns true; the dialog only exists after the 100 ms timer, so the
    // clock must have moved at least that far.
    ModalResult result = d.RunModalLoop(d.GetCurrentThreadId(), [&] { return closed; });
    EXPECT_EQ(result, ModalResult::Done);
    EXPECT_TRUE(closed);
    EXPECT_GE(d.GetTickCount(), 100u);
    EXPECT_EQ(d.ModalDepth(d.GetCurrentThreadId()), 0);
}

TEST(Messages, ModalLoopWithNothingToEndItStallsWithADiagnostic)
{
    Desktop d;
    HWND w = d.CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 10, 10);
    d.SetTimer(w, 1, 100); // a recurring timer alone must not keep the loop alive for ever
    // The predicate is never true, so the loop must give up with Stalled rather than run the
    // recurring timer for ever.
    EXPECT_EQ(d.RunModalLoop(d.GetCurrentThreadId(), [] { return false; }), ModalResult::Stalled);
    EXPECT_FALSE(d.Diagnostics().empty());
}

TEST(Messages, ProcessEndDestroysItsWindowsAndTellsTheListeners)
{
    Desktop d;
    ProcessId server = d.CreateProcess("TARNWICK");
    std::vector<ProcessId> ended;
    d.OnProcessEnded([&](ProcessId pid, int) { ended.push_back(pid); });
    HWND top = 0;
    {
        Desktop::ThreadScope scope(d, d.GetProcessThread(server));
        top = d.CreateWindowEx(0, "Static", "", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100);
    }
    // Ending the process destroys its window, calls the listener once with its id, and afterwards
    // its thread takes no posted messages.
    EXPECT_TRUE(d.TerminateProcess(server, 0));
    EXPECT_FALSE(d.IsWindow(top));
    EXPECT_EQ(ended, (std::vector<ProcessId> {server}));
    EXPECT_FALSE(d.IsProcessAlive(server));
    EXPECT_FALSE(d.PostThreadMessage(d.GetProcessThread(server), WM_A));
}

} // namespace
} // namespace win
