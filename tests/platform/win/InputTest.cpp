// Input: routing by hit-test, capture, cursor clipping, focus and activation, double-clicks,
// key state, dropped files, the clipboard.
#include "platform/win/Desktop.h"
#include "platform/win/ScriptedUser.h"
#include "tests/platform/win/Recorder.h"

#include <gtest/gtest.h>

namespace win {
namespace {

struct InputFixture : ::testing::Test {
    Desktop d;
    std::vector<test::Seen> log;
    HWND form = 0;
    HWND control = 0;
    HWND other = 0;
    void SetUp() override
    {
        test::RegisterRecorder(d, log);
        // "Plain" logs like the recorder, but it is a second class. The double-click test relies
        // on it not having the double-click class style.
        d.RegisterClass("Plain", [&](Window& self, Message& msg) -> LRESULT {
            log.push_back({msg.hwnd, msg.message, msg.wParam, msg.lParam, 0});
            return self.DefWindowProc(msg);
        });
        other = d.CreateWindowEx(0, "Recorder", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 100, 300, 200);
        form = d.CreateWindowEx(0, "Recorder", "Form1", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300);
        // The control is a child placed at (20, 20) in the form's client area. Its id is 1.
        control = d.CreateWindowEx(0, "Plain", "Command1", WS_CHILD | WS_VISIBLE, 20, 20, 100, 30, form, 1);
        d.DoEvents();
        log.clear();
    }
    std::vector<UINT> ButtonMessages(HWND hwnd)
    {
        // Only button messages are kept, both client and non-client, so that moves and activation
        // traffic do not disturb the comparisons.
        return test::MessagesOf(log, hwnd, {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_NCLBUTTONDOWN, WM_NCLBUTTONUP, WM_NCLBUTTONDBLCLK});
    }
};

TEST_F(InputFixture, ClicksGoToTheWindowUnderTheCursorInClientOrNonClientForm)
{
    // The point is given in the control's client coordinates. It must come back unchanged in
    // lParam.
    d.User().Click(control, {5, 6});
    ASSERT_EQ(ButtonMessages(control), (std::vector<UINT> {WM_LBUTTONDOWN, WM_LBUTTONUP}));
    for (const test::Seen& s : log) {
        if (s.hwnd == control && s.message == WM_LBUTTONDOWN) {
            EXPECT_EQ(LParamToPoint(s.lParam), (Point {5, 6}));
            EXPECT_EQ(s.wParam & MK_LBUTTON, MK_LBUTTON);
        }
    }
    // The form's top is at 100, so y 110 lies in its caption.
    d.User().Click({300, 110});
    EXPECT_EQ(ButtonMessages(form), (std::vector<UINT> {WM_NCLBUTTONDOWN})) << "the release ends the move loop of the caption";
    // The form ends at 100 + 300 = 400, so y 398 lies in its bottom sizing border.
    d.User().Click({300, 398});
    EXPECT_EQ(test::Count(log, form, WM_NCLBUTTONUP), 0) << "nor does the sizing border see it";
}

TEST_F(InputFixture, ClickingAnInactiveWindowActivatesItAndFocusFollows)
{
    ASSERT_EQ(d.GetActiveWindow(), form);
    d.User().Click(other);
    EXPECT_EQ(d.GetActiveWindow(), other);
    EXPECT_EQ(d.GetFocus(), other);
    // The window losing activation is expected to see WM_ACTIVATE before WM_KILLFOCUS.
    EXPECT_EQ(test::MessagesOf(log, form, {WM_ACTIVATE, WM_KILLFOCUS}), (std::vector<UINT> {WM_ACTIVATE, WM_KILLFOCUS}));
    // Focusing a child of the inactive form is expected to activate the form as well.
    d.SetFocus(control);
    EXPECT_EQ(d.GetActiveWindow(), form);
    EXPECT_EQ(d.GetFocus(), control);
}

TEST_F(InputFixture, DoubleClickNeedsTheClassStyleTheTimeAndTheDistance)
{
    d.User().DoubleClick(form, {200, 200});
    // The second press of a double-click arrives as WM_LBUTTONDBLCLK in place of a second
    // WM_LBUTTONDOWN.
    EXPECT_EQ(ButtonMessages(form), (std::vector<UINT> {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    d.User().DoubleClick(control);
    EXPECT_EQ(ButtonMessages(control), (std::vector<UINT> {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}))
        << "a class without the double-click style gets two clicks";
    log.clear();
    d.User().Click(form, {200, 200});
    // 600 ms between clicks is expected to exceed the double-click time, so the second click
    // counts as a new single click.
    d.Sleep(600);
    d.User().Click(form, {200, 200});
    EXPECT_EQ(test::Count(log, form, WM_LBUTTONDBLCLK), 0) << "too slow";
    d.User().Click(form, {100, 100});
    // The two clicks are 10 pixels apart, which is expected to be too far for them to pair.
    d.User().Click(form, {110, 100});
    EXPECT_EQ(test::Count(log, form, WM_LBUTTONDBLCLK), 0) << "too far apart";
}

TEST_F(InputFixture, CaptureTakesTheMouseWhereverTheCursorIs)
{
    d.SetCapture(control);
    // The point (800, 150) lies over `other`, not the control, yet capture sends the mouse to the
    // control.
    d.User().MoveTo({800, 150});
    d.User().Click({800, 150});
    EXPECT_EQ(ButtonMessages(control), (std::vector<UINT> {WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_EQ(ButtonMessages(other), (std::vector<UINT> {}));
    for (const test::Seen& s : log) {
        if (s.hwnd == control && s.message == WM_MOUSEMOVE) {
            // The control's client origin sits at screen point (124, 142), so the coordinates come
            // out relative to it, even when that puts them outside the control.
            EXPECT_EQ(LParamToPoint(s.lParam), (Point {800 - 124, 150 - 142})) << "client coordinates, outside the window";
        }
    }
    d.ReleaseCapture();
    EXPECT_EQ(d.GetCapture(), 0u);
    d.User().Click({800, 150});
    EXPECT_EQ(ButtonMessages(other), (std::vector<UINT> {WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(InputFixture, ClippedCursorCannotLeaveItsRectangle)
{
    Rect area {100, 100, 500, 400};
    d.ClipCursor(&area);
    d.User().MoveTo({900, 10});
    // The clip rectangle's right and bottom edges are exclusive. (900, 10) is therefore clamped to
    // x 499 and y 100.
    EXPECT_EQ(d.CursorPos(), (Point {499, 100}));
    d.SetCursorPos(0, 700);
    // SetCursorPos is clipped too: (0, 700) becomes (100, 399).
    EXPECT_EQ(d.CursorPos(), (Point {100, 399}));
    Rect got;
    d.GetClipCursor(got);
    EXPECT_EQ(got, area);
    d.ClipCursor(nullptr);
    d.User().MoveTo({900, 10});
    EXPECT_EQ(d.CursorPos(), (Point {900, 10}));
}

TEST_F(InputFixture, InputForADisabledWindowIsDropped)
{
    d.EnableWindow(form, false);
    d.User().Click(form, {200, 200});
    EXPECT_EQ(ButtonMessages(form), (std::vector<UINT> {}));
    d.EnableWindow(form, true);
    d.User().Click(form, {200, 200});
    EXPECT_EQ(ButtonMessages(form), (std::vector<UINT> {WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(InputFixture, KeyStateFollowsTheKeysProcessedAndAltMakesSystemKeys)
{
    bool altSeenAtClick = false;
    // The hook reads the key state as the click is processed. A negative value means the key is
    // down.
    d.SetWindowsHookEx(WH_MOUSE, [&](const HookEvent& e) {
        if (e.message == WM_LBUTTONDOWN)
            altSeenAtClick = d.GetKeyState(VK_MENU) < 0;
        return false;
    });
    d.User().KeyDown(VK_MENU);
    d.User().Click(form, {200, 200});
    d.User().KeyUp(VK_MENU);
    EXPECT_TRUE(altSeenAtClick);
    EXPECT_GE(d.GetKeyState(VK_MENU), 0);
    d.SetFocus(form);
    log.clear();
    // "%" asks SendKeys for Alt, so x arrives as system keys. The last release, Alt's own, is
    // expected as a plain WM_KEYUP after x's WM_SYSKEYUP.
    ASSERT_TRUE(d.SendKeys("%x"));
    EXPECT_EQ(test::MessagesOf(log, form, {WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_KEYUP}),
        (std::vector<UINT> {WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP, WM_KEYUP}));
}

TEST_F(InputFixture, AKeyPressCarriesTheCharacterTheKeyboardGaveIt)
{
    d.SetFocus(form);
    log.clear();
    // A keyboard whose key right of L types 0xF6, and whose Shift+2 types a double quote; the
    // last press gives no character and gets the one of the usual layout.
    d.InjectKey(VK_OEM_1, false, '\xF6');
    d.InjectKey(VK_OEM_1, true);
    d.InjectKey(VK_SHIFT, false);
    d.InjectKey('2', false, '"');
    d.InjectKey('2', true);
    d.InjectKey(VK_SHIFT, true);
    // No character is given and Shift is already up, so 'A' types lowercase 'a'.
    d.InjectKey('A', false);
    d.InjectKey('A', true);
    d.DoEvents();
    std::vector<WPARAM> characters;
    for (const test::Seen& s : log)
        if (s.hwnd == form && s.message == WM_CHAR)
            characters.push_back(s.wParam);
    EXPECT_EQ(characters, (std::vector<WPARAM> {0xF6, '"', 'a'}));
}

TEST_F(InputFixture, DroppedFilesReachAWindowThatAcceptsThem)
{
    d.DragAcceptFiles(form, true);
    HDROP drop = 0;
    d.RegisterClass("Dropper", [&](Window& self, Message& msg) -> LRESULT { return self.DefWindowProc(msg); });
    // The drop lands on the control, which has not asked for files. The form, its parent, has
    // asked, and it is the window expected to receive WM_DROPFILES.
    d.User().DropFiles(d.User().CentreOf(control), {"C:\\VB\\PROJECT1.VBP", "C:\\VB\\FORM1.FRM"});
    for (const test::Seen& s : log)
        if (s.hwnd == form && s.message == WM_DROPFILES)
            drop = static_cast<HDROP>(s.wParam);
    ASSERT_NE(drop, 0u);
    EXPECT_EQ(d.DragQueryFileCount(drop), 2u);
    // File indices start at 0, so index 1 is the second name.
    EXPECT_EQ(d.DragQueryFile(drop, 1), "C:\\VB\\FORM1.FRM");
    d.DragFinish(drop);
    // After DragFinish the handle lists no files.
    EXPECT_EQ(d.DragQueryFileCount(drop), 0u);
    // (700, 200) lies over `other`, which never called DragAcceptFiles. Rather than delivering
    // anything, the drop is expected to leave a diagnostic.
    d.User().DropFiles({700, 200}, {"x"});
    EXPECT_FALSE(d.Diagnostics().empty()) << "the other window does not accept files";
}

TEST(Clipboard, OpenedByOneThreadAtATimeOwnedByTheWindowThatEmptiedIt)
{
    Desktop d;
    HWND w = d.CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 10, 10);
    ThreadId other = d.GetProcessThread(d.CreateProcess("IDE"));
    EXPECT_FALSE(d.SetClipboardData(CF_TEXT, std::string("x"))) << "not open";
    ASSERT_TRUE(d.OpenClipboard(w));
    {
        Desktop::ThreadScope scope(d, other);
        // While `w`'s thread holds the clipboard open, another thread can neither open it nor
        // write to it.
        EXPECT_FALSE(d.OpenClipboard(0));
        EXPECT_FALSE(d.SetClipboardText("stolen"));
    }
    // Emptying is what makes `w` the owner, as checked after the clipboard is closed.
    EXPECT_TRUE(d.EmptyClipboard());
    EXPECT_TRUE(d.SetClipboardData(CF_TEXT, std::string("Private Sub")));
    // Bitmap data must be a bitmap; a string for CF_BITMAP is refused.
    EXPECT_FALSE(d.SetClipboardData(CF_BITMAP, std::string("not a bitmap")));
    EXPECT_TRUE(d.SetClipboardData(CF_BITMAP, gfx::Bitmap(2, 2, gfx::RGB(1, 2, 3))));
    EXPECT_TRUE(d.CloseClipboard());
    EXPECT_EQ(d.GetClipboardOwner(), w);
    EXPECT_TRUE(d.IsClipboardFormatAvailable(CF_BITMAP));
    // GetClipboardText works with the clipboard closed, while raw GetClipboardData does not.
    EXPECT_EQ(d.GetClipboardText(), "Private Sub");
    EXPECT_FALSE(d.GetClipboardData(CF_TEXT)) << "reading needs the clipboard open";
    {
        Desktop::ThreadScope scope(d, other);
        // Once the clipboard is closed, the other thread may write. Its text replaces every
        // format, so the bitmap is gone afterwards.
        EXPECT_TRUE(d.SetClipboardText("End Sub"));
    }
    EXPECT_EQ(d.GetClipboardText(), "End Sub");
    EXPECT_FALSE(d.IsClipboardFormatAvailable(CF_BITMAP));
}

} // namespace
} // namespace win
