// Hooks and subclassers.
#include "platform/win/Desktop.h"
#include "platform/win/ScriptedUser.h"
#include "tests/platform/win/Recorder.h"

#include <gtest/gtest.h>

namespace win {
namespace {

TEST(Subclasser, SuppressesAMessageAndItsDeferredEventArrivesAfterTheMessageReturned)
{
    Desktop d;
    std::vector<test::Seen> log;
    test::RegisterRecorder(d, log);
    HWND ide = d.CreateWindowEx(0, "Recorder", "Project1 - Microsoft Visual Basic [design]", WS_OVERLAPPEDWINDOW, 0, 0, 600, 100);
    std::vector<std::string> events;
    // The first callback runs before the window procedure and may set the result and suppress the
    // message. The second receives the values passed to PostSubclasserEvent, later, from the
    // message pump.
    SubclasserId sub = d.CreateSubclasser(
        [&](Message& msg, LRESULT& result, bool& suppress) {
            if (msg.message == WM_GETMINMAXINFO) {
                result = 0;
                suppress = true;
            }
            if (msg.message == WM_SETTEXT) {
                events.push_back("settext");
                // Posting from inside the callback defers the event. It runs only after
                // SetWindowText has returned and DoEvents pumps it, which gives the "returned"
                // before "deferred 1" order checked below.
                d.PostSubclasserEvent(sub, 1);
            }
        },
        [&](uint32_t value) { events.push_back("deferred " + std::to_string(value)); });
    ASSERT_TRUE(d.AttachSubclasser(sub, ide));
    log.clear();
    MINMAXINFO info;
    d.SendMessage(ide, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(test::Count(log, ide, WM_GETMINMAXINFO), 0) << "suppressed before the window procedure";

    d.SetWindowText(ide, "Project1 - Microsoft Visual Basic [run]");
    events.push_back("returned");
    EXPECT_EQ(d.GetWindowText(ide), "Project1 - Microsoft Visual Basic [run]") << "default processing went on";
    d.DoEvents();
    EXPECT_EQ(events, (std::vector<std::string> {"settext", "returned", "deferred 1"}));
}

TEST(Subclasser, LastAttachedSeesTheMessageFirstAndDetachingStopsIt)
{
    Desktop d;
    HWND w = d.CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 10, 10);
    std::string order;
    SubclasserId first = d.CreateSubclasser([&](Message& msg, LRESULT&, bool&) { if (msg.message == WM_USER) order += "1"; });
    SubclasserId second = d.CreateSubclasser([&](Message& msg, LRESULT& r, bool& s) {
        if (msg.message == WM_USER) {
            order += "2";
            r = 5;
            // Suppressing only when wParam is 1 lets the same subclasser show both paths. With 0
            // the message goes on to `first`. With 1 the chain stops and 5 becomes the result.
            s = msg.wParam == 1;
        }
    });
    d.AttachSubclasser(first, w);
    // Attached last, `second` is expected to run before `first`.
    d.AttachSubclasser(second, w);
    EXPECT_EQ(d.SendMessage(w, WM_USER, 0), 0);
    EXPECT_EQ(order, "21");
    order.clear();
    EXPECT_EQ(d.SendMessage(w, WM_USER, 1), 5);
    EXPECT_EQ(order, "2");
    order.clear();
    // Once `second` is detached, `first` sees even the message that `second` used to suppress.
    d.DetachSubclasser(second, w);
    d.SendMessage(w, WM_USER, 1);
    EXPECT_EQ(order, "1");
}

struct HookFixture : ::testing::Test {
    Desktop d;
    std::vector<test::Seen> log;
    HWND form = 0;
    // Pumping and then clearing the log leaves each test with only the messages its own actions
    // cause, not the ones from creation and focus.
    void SetUp() override
    {
        test::RegisterRecorder(d, log);
        form = d.CreateWindowEx(0, "Recorder", "Form1", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200);
        d.SetFocus(form);
        d.DoEvents();
        log.clear();
    }
};

TEST_F(HookFixture, MouseHookSeesTheHitTestCodeAndCanDiscard)
{
    std::vector<int> hits;
    HHOOK hook = d.SetWindowsHookEx(WH_MOUSE, [&](const HookEvent& e) {
        hits.push_back(e.hitTest);
        // Returning true discards the event. The press is swallowed, but its release still reaches
        // the window, as the counts below check.
        return e.message == WM_RBUTTONDOWN; // the right button is swallowed
    });
    Point inside = d.User().CentreOf(form);
    d.User().RightClick(inside);
    EXPECT_EQ(test::Count(log, form, WM_RBUTTONDOWN), 0);
    EXPECT_EQ(test::Count(log, form, WM_RBUTTONUP), 1);
    EXPECT_EQ(hits.back(), HTCLIENT);
    Rect r = d.WindowRect(form);
    // The form is 300 wide, so 150 is its horizontal middle. A point 10 pixels down from its top
    // lies in the caption.
    d.User().MoveTo({r.left + 150, r.top + 10});
    EXPECT_EQ(hits.back(), HTCAPTION);
    EXPECT_TRUE(d.UnhookWindowsHookEx(hook));
    // A handle that has already been unhooked is no longer known, so a second unhook fails.
    EXPECT_FALSE(d.UnhookWindowsHookEx(hook));
}

TEST_F(HookFixture, KeyboardHookDiscardsAKeyBeforeTheWindowSeesIt)
{
    // Keyboard hooks see virtual-key codes, and the code for the x key is uppercase 'X'. Only the
    // 'x' press is dropped.
    d.SetWindowsHookEx(WH_KEYBOARD, [&](const HookEvent& e) { return e.vk == 'X'; });
    ASSERT_TRUE(d.SendKeys("xy"));
    std::string typed;
    for (const test::Seen& s : log)
        if (s.message == WM_CHAR)
            typed += static_cast<char>(s.wParam);
    EXPECT_EQ(typed, "y");
}

TEST_F(HookFixture, SystemCommandHookSeesTheCommandBeforeTheWindow)
{
    std::vector<WPARAM> commands;
    d.SetWindowsHookEx(WH_CBT, [&](const HookEvent& e) {
        commands.push_back(e.wParam);
        // The hook sees both commands, but it discards only the screen-save command. The window
        // therefore gets a single WM_SYSCOMMAND, and the minimize still takes effect.
        return e.code == HCBT_SYSCOMMAND && e.wParam == SC_SCREENSAVE;
    });
    d.SendMessage(form, WM_SYSCOMMAND, SC_SCREENSAVE);
    d.SendMessage(form, WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_EQ(commands, (std::vector<WPARAM> {SC_SCREENSAVE, SC_MINIMIZE}));
    EXPECT_EQ(test::Count(log, form, WM_SYSCOMMAND), 1);
    EXPECT_TRUE(d.IsIconic(form));
}

TEST_F(HookFixture, HooksOfAnotherThreadRunAsThatThreadAndWatchOnlyTheirThread)
{
    ThreadId server = d.GetProcessThread(d.CreateProcess("TARNWICK"));
    ThreadId ranAs = 0;
    int seen = 0;
    {
        // While the scope lives, calls act as the server thread, so both hooks are installed by
        // that thread.
        Desktop::ThreadScope scope(d, server);
        d.SetWindowsHookEx(WH_MOUSE, [&](const HookEvent&) {
            ranAs = d.GetCurrentThreadId();
            ++seen;
            return false;
        }, d.SystemThread());
        d.SetWindowsHookEx(WH_MOUSE, [&](const HookEvent&) {
            ADD_FAILURE() << "watches the server's own thread only";
            return false;
        }, server);
    }
    d.User().MoveTo(form);
    // The move to the form triggers the system-thread hook once. The hook on the server's own
    // thread never fires, because no input goes to that thread.
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(ranAs, server);
}

TEST_F(HookFixture, EnumThreadWindowsStopsWhenTheCallbackSaysSo)
{
    d.CreateWindowEx(0, "Recorder", "second", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10);
    d.CreateWindowEx(0, "Recorder", "third", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10);
    int calls = 0;
    // The system thread owns the form and these two windows. The callback returns true on call 1
    // and false on call 2, so enumeration stops after two windows and reports false.
    EXPECT_FALSE(d.EnumThreadWindows(d.SystemThread(), [&](HWND) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace win
