// Windows: creation and destruction, the tree, z-order, positions, states and hit-testing.
#include "platform/win/Desktop.h"
#include "platform/win/ScriptedUser.h"
#include "tests/platform/win/Recorder.h"

#include <gtest/gtest.h>

namespace win {
namespace {

std::vector<HWND> TopLevels(Desktop& d)
{
    std::vector<HWND> out;
    // Returning true from the callback asks for the next window.
    d.EnumWindows([&](HWND h) {
        out.push_back(h);
        return true;
    });
    return out;
}

TEST(Window, CreationSendsCreateAndDestructionReachesEveryChild)
{
    Desktop d;
    std::vector<test::Seen> log;
    test::RegisterRecorder(d, log);
    HWND parent = d.CreateWindowEx(0, "Recorder", "parent", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200);
    // The last argument, 7, is the child's control id, as GetDlgItem and GetDlgCtrlID confirm.
    HWND child = d.CreateWindowEx(0, "Recorder", "child", WS_CHILD, 0, 0, 50, 50, parent, 7);
    HWND grandchild = d.CreateWindowEx(0, "Recorder", "grandchild", WS_CHILD, 0, 0, 5, 5, child, 8);
    EXPECT_EQ(test::MessagesOf(log, child, {WM_NCCREATE, WM_CREATE}), (std::vector<UINT> {WM_NCCREATE, WM_CREATE}));
    EXPECT_EQ(d.GetDlgItem(parent, 7), child);
    EXPECT_EQ(d.GetDlgCtrlID(child), 7);
    log.clear();
    d.DestroyWindow(parent);
    std::vector<std::pair<HWND, UINT>> order;
    for (const test::Seen& s : log)
        if (s.message == WM_DESTROY || s.message == WM_NCDESTROY)
            order.push_back({s.hwnd, s.message});
    // WM_DESTROY runs from the parent downward, and WM_NCDESTROY comes back up from the deepest
    // window.
    std::vector<std::pair<HWND, UINT>> expected {{parent, WM_DESTROY}, {child, WM_DESTROY}, {grandchild, WM_DESTROY},
        {grandchild, WM_NCDESTROY}, {child, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(d.IsWindow(grandchild));
}

TEST(Window, EnumerationFollowsZOrderChangesWithTopmostWindowsFirst)
{
    Desktop d;
    HWND a = d.CreateWindowEx(0, "Static", "a", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100);
    HWND b = d.CreateWindowEx(0, "Static", "b", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100);
    HWND c = d.CreateWindowEx(0, "Static", "c", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100);
    // Each new window is created on top, so the latest comes first.
    EXPECT_EQ(TopLevels(d), (std::vector<HWND> {c, b, a}));
    d.SetWindowPos(a, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevels(d), (std::vector<HWND> {a, c, b}));
    d.SetWindowPos(b, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    d.SetWindowPos(c, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // c goes to the top of the normal windows but stays below the topmost b.
    EXPECT_EQ(TopLevels(d), (std::vector<HWND> {b, c, a})) << "a normal window stays below a topmost one";
    d.SetWindowPos(c, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevels(d), (std::vector<HWND> {b, a, c}));
    d.SetWindowPos(b, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_FALSE(d.IsTopmost(b));
    // Passing c as the insert-after window places a directly below it: b, c, a.
    d.SetWindowPos(a, c, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(TopLevels(d), (std::vector<HWND> {b, c, a}));
    EXPECT_EQ(d.GetWindow(b, GW_HWNDNEXT), c);
    EXPECT_EQ(d.GetWindow(a, GW_HWNDNEXT), 0u);
    EXPECT_EQ(d.GetTopWindow(0), b);
    // All three share a rectangle, so the point hits b, first in z-order.
    EXPECT_EQ(d.WindowFromPoint({50, 50}), b);
}

TEST(Window, ChildrenKeepCreationOrderAndSetParentMovesAWindowOnTop)
{
    Desktop d;
    HWND ide = d.CreateWindowEx(0, "Static", "IDE", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400);
    HWND first = d.CreateWindowEx(0, "Static", "1", WS_CHILD, 0, 0, 10, 10, ide);
    HWND second = d.CreateWindowEx(0, "Static", "2", WS_CHILD, 0, 0, 10, 10, ide);
    HWND third = d.CreateWindowEx(0, "Static", "3", WS_CHILD, 0, 0, 10, 10, ide);
    EXPECT_EQ(d.GetWindow(ide, GW_CHILD), first);
    EXPECT_EQ(d.GetWindow(d.GetWindow(first, GW_HWNDNEXT), GW_HWNDNEXT), third);
    HWND row = d.CreateWindowEx(0, "Static", "row", WS_CHILD, 0, 0, 10, 10,
        d.CreateWindowEx(0, "Static", "TWKMain", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10));
    // SetParent returns non-zero on success, and the moved window becomes the new parent's first
    // child, ahead of the older ones.
    EXPECT_NE(d.SetParent(row, ide), 0u);
    EXPECT_EQ(d.GetParent(row), ide);
    EXPECT_EQ(d.GetWindow(ide, GW_CHILD), row);
    std::vector<HWND> children;
    d.EnumChildWindows(ide, [&](HWND h) {
        children.push_back(h);
        return true;
    });
    EXPECT_EQ(children, (std::vector<HWND> {row, first, second, third}));
}

TEST(Window, GetParentGivesTheOwnerOfAPopupAndFindWindowMatchesClassWithoutCase)
{
    Desktop d;
    HWND main = d.CreateWindowEx(0, "Static", "Microsoft Visual Basic", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10);
    HWND popup = d.CreateWindowEx(0, "Static", "tip", WS_POPUP, 0, 0, 10, 10, main);
    HWND overlapped = d.CreateWindowEx(0, "Static", "owned", WS_OVERLAPPED | WS_CAPTION, 0, 0, 10, 10, main);
    // GetParent reports the owner of a popup but 0 for an owned overlapped window, whose owner
    // only GW_OWNER reveals.
    EXPECT_EQ(d.GetParent(popup), main);
    EXPECT_EQ(d.GetParent(overlapped), 0u);
    EXPECT_EQ(d.GetWindow(overlapped, GW_OWNER), main);
    // The class matches regardless of case, the title only exactly, and a null class matches any.
    EXPECT_EQ(d.FindWindow("STATIC", "Microsoft Visual Basic"), main);
    EXPECT_EQ(d.FindWindow(nullptr, "tip"), popup);
    EXPECT_EQ(d.FindWindow("Static", "TIP"), 0u);
    // A count of 10 returns 9 characters and 4 returns "Sta", so the count includes room for a
    // terminator.
    EXPECT_EQ(d.GetWindowText(main, 10), "Microsoft");
    EXPECT_EQ(d.GetClassName(main, 4), "Sta");
    HWND unrelated = d.CreateWindowEx(0, "Static", "other", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10);
    d.BringWindowToTop(main);
    // Raising main carries its owned window above it: overlapped, main, unrelated.
    EXPECT_EQ(d.GetTopWindow(0), overlapped) << "owned windows stay above their owner";
    EXPECT_EQ(d.GetWindow(unrelated, GW_HWNDPREV), main);
}

TEST(Window, HitTestCodesOnTheCaptionBordersAndCorners)
{
    Desktop d;
    // The window spans x 100..500 and y 100..400, so 101 and 498 sit on the left and right
    // borders, and 101 and 398 on the top and bottom.
    HWND w = d.CreateWindowEx(0, "Static", "Form1", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300);
    struct Case {
        const char* where;
        Point p;
        int hit;
    } cases[] = {
        {"caption", {300, 110}, HTCAPTION},
        {"client", {300, 250}, HTCLIENT},
        {"left border", {101, 250}, HTLEFT},
        {"right border", {498, 250}, HTRIGHT},
        {"top border", {300, 101}, HTTOP},
        {"bottom border", {300, 398}, HTBOTTOM},
        {"top-left corner", {101, 101}, HTTOPLEFT},
        {"top-right corner", {498, 102}, HTTOPRIGHT},
        {"bottom-left corner", {102, 398}, HTBOTTOMLEFT},
        {"bottom-right corner", {498, 398}, HTBOTTOMRIGHT},
        {"left border near the bottom", {101, 390}, HTBOTTOMLEFT},
        {"close button", {487, 112}, HTCLOSE},
        {"system menu", {110, 112}, HTSYSMENU},
        {"outside", {50, 50}, HTNOWHERE},
    };
    // (101, 390) is on the left border yet counts as bottom-left, so the corner zone runs some way
    // along each side.
    for (const Case& c : cases)
        EXPECT_EQ(d.SendMessage(w, WM_NCHITTEST, 0, PointToLParam(c.p)), c.hit) << c.where;
}

TEST(Window, SetWindowPosHonoursItsFlagsAndTheMinMaxInfo)
{
    Desktop d;
    std::vector<test::Seen> log;
    test::RegisterRecorder(d, log);
    HWND w = d.CreateWindowEx(0, "Recorder", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 20, 300, 200);
    log.clear();
    d.SetWindowPos(w, 0, 50, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Only the position changes: 50, 60 plus the kept 300 by 200, with one WM_MOVE and no WM_SIZE.
    EXPECT_EQ(d.WindowRect(w), (Rect {50, 60, 350, 260}));
    EXPECT_EQ(test::Count(log, w, WM_MOVE), 1);
    EXPECT_EQ(test::Count(log, w, WM_SIZE), 0);
    d.SetWindowPos(w, 0, 0, 0, 10, 5, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(d.WindowRect(w), (Rect {50, 60, 50 + 112, 60 + 27})) << "clamped to the minimum tracking size";
    Rect client;
    d.GetClientRect(w, client);
    // 27 - 18 - 8 leaves a client area 1 pixel high; the same 4 at the side and 4 + 18 at the top
    // show in the (4, 22) client origin below.
    EXPECT_EQ(client.Height(), 27 - 18 - 2 * 4);
    EXPECT_TRUE(d.MoveWindow(w, 0, 0, 640, 480));
    Point p {0, 0};
    d.ClientToScreen(w, p);
    EXPECT_EQ(p, (Point {4, 22}));
}

TEST(Window, MinimiseMaximiseAndRestoreKeepTheNormalRectangle)
{
    Desktop d;
    std::vector<test::Seen> log;
    test::RegisterRecorder(d, log);
    HWND w = d.CreateWindowEx(0, "Recorder", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 20, 300, 200);
    d.ShowWindow(w, SW_MINIMIZE);
    EXPECT_TRUE(d.IsIconic(w));
    EXPECT_NE(d.GetActiveWindow(), w);
    d.ShowWindow(w, SW_RESTORE);
    EXPECT_FALSE(d.IsIconic(w));
    EXPECT_EQ(d.WindowRect(w), (Rect {10, 20, 310, 220}));
    d.SendMessage(w, WM_SYSCOMMAND, SC_MAXIMIZE);
    EXPECT_TRUE(d.IsZoomed(w));
    // The maximised rectangle is 8 wider than the screen, and the normal rectangle is kept for
    // SC_RESTORE.
    EXPECT_EQ(d.WindowRect(w).Width(), ScreenWidth + 8);
    d.SendMessage(w, WM_SYSCOMMAND, SC_RESTORE);
    EXPECT_EQ(d.WindowRect(w), (Rect {10, 20, 310, 220}));
    log.clear();
    // Returns true because the window was visible, and sends exactly one WM_SHOWWINDOW.
    EXPECT_TRUE(d.ShowWindow(w, SW_HIDE));
    EXPECT_EQ(test::Count(log, w, WM_SHOWWINDOW), 1);
    EXPECT_FALSE(d.IsWindowVisible(w));
    // SC_CLOSE through the default procedure destroys the window even while it is hidden.
    d.SendMessage(w, WM_SYSCOMMAND, SC_CLOSE);
    EXPECT_FALSE(d.IsWindow(w));
}

TEST(Window, DraggingTheCaptionMovesTheWindowAndTheBorderSizesIt)
{
    Desktop d;
    HWND w = d.CreateWindowEx(0, "Static", "Form1", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300);
    d.User().Drag({300, 110}, {350, 150});
    // Dragging the caption by (50, 40) moves every edge by the same amount, so 100, 100 becomes
    // 150, 140.
    EXPECT_EQ(d.WindowRect(w), (Rect {150, 140, 550, 440}));
    // 549 is the rightmost column of the border, so dragging it 50 to the right moves only the
    // right edge, from 550 to 600.
    d.User().Drag({549, 300}, {599, 300});
    EXPECT_EQ(d.WindowRect(w), (Rect {150, 140, 600, 440}));
    // No window holds the mouse capture once the drags are over.
    EXPECT_EQ(d.GetCapture(), 0u);
}

TEST(Window, PropertiesAndWindowLongs)
{
    Desktop d;
    HWND w = d.CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 10, 10);
    EXPECT_TRUE(d.SetProp(w, "OldProc", 42));
    EXPECT_EQ(d.GetProp(w, "oldproc"), 42);
    // RemoveProp returns the value it removed, and a missing property then reads as 0.
    EXPECT_EQ(d.RemoveProp(w, "OldProc"), 42);
    EXPECT_EQ(d.GetProp(w, "OldProc"), 0);
    d.SetWindowLong(w, GWL_USERDATA, 99);
    EXPECT_EQ(d.GetWindowLong(w, GWL_USERDATA), 99);
    d.SetWindowLong(w, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
    EXPECT_EQ(d.GetWindowLong(w, GWL_EXSTYLE), static_cast<intptr_t>(WS_EX_TOOLWINDOW));
    // Setting the extended style leaves GWL_STYLE as it was at creation.
    EXPECT_EQ(static_cast<uint32_t>(d.GetWindowLong(w, GWL_STYLE)), WS_POPUP);
}

} // namespace
} // namespace win
