// Painting, the screen and its pictures.
#include "platform/gfx/ImageFile.h"
#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"
#include "platform/win/ScriptedUser.h"
#include "tests/platform/win/Recorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace win {
namespace {

constexpr gfx::Color Red = gfx::RGB(255, 0, 0);
constexpr gfx::Color Blue = gfx::RGB(0, 0, 255);

// A window that fills its client area with one colour and counts its paints.
void RegisterSolid(Desktop& d, int& paints)
{
    // Each WM_PAINT reads the "colour" property afresh, so a colour set with SetProp shows only
    // after the next paint.
    d.RegisterClass("Solid", [&paints](Window& self, Message& msg) -> LRESULT {
        if (msg.message != WM_PAINT)
            return self.DefWindowProc(msg);
        // Counted on every WM_PAINT, so tests can tell a repaint from a plain recomposition of the
        // screen.
        ++paints;
        PaintContext pc(self);
        pc.Painter().FillRect(pc.Dc().Bounds(), static_cast<gfx::Color>(self.Desk().GetProp(self.Handle(), "colour")));
        return 0;
    });
}

TEST(Paint, WindowsShowOnTheScreenInZOrderWithTheirFrames)
{
    Desktop d;
    int paints = 0;
    RegisterSolid(d, paints);
    HWND back = d.CreateWindowEx(0, "Solid", "Back", WS_OVERLAPPEDWINDOW, 100, 100, 300, 200);
    HWND front = d.CreateWindowEx(0, "Solid", "Front", WS_OVERLAPPEDWINDOW, 200, 150, 300, 200);
    d.SetProp(back, "colour", static_cast<intptr_t>(Red));
    d.SetProp(front, "colour", static_cast<intptr_t>(Blue));
    d.ShowWindow(back, SW_SHOW);
    d.ShowWindow(front, SW_SHOW);
    d.DoEvents();
    const gfx::Bitmap& screen = d.Screen();
    // Back covers 100..400 by 100..300 and front 200..500 by 150..350, so (150, 200) lies in back
    // alone and (300, 250) in both.
    EXPECT_EQ(screen.GetPixel(150, 200), Red);
    EXPECT_EQ(screen.GetPixel(300, 250), Blue) << "the front window covers the back one";
    EXPECT_EQ(screen.GetPixel(10, 10), gfx::RGB(0, 128, 128)) << "the desktop";
    // (300, 160) is ten pixels below front's top edge, in its caption; (200, 110) is back's
    // caption, above front's top at 150 and so not covered.
    EXPECT_EQ(screen.GetPixel(300, 160), gfx::SystemColor(gfx::COLOR_ACTIVECAPTION)) << "the active caption";
    EXPECT_EQ(screen.GetPixel(200, 110), gfx::SystemColor(gfx::COLOR_INACTIVECAPTION));
    int before = paints;
    // Raising back shows its red over the overlap with no WM_PAINT, as the unchanged count proves;
    // invalidating front afterwards costs exactly one paint.
    d.BringWindowToTop(back);
    d.DoEvents();
    EXPECT_EQ(d.Screen().GetPixel(300, 250), Red);
    EXPECT_EQ(paints, before) << "a change of z-order shows the windows' pictures without repainting them";
    d.InvalidateRect(front, nullptr, true);
    d.DoEvents();
    EXPECT_EQ(paints, before + 1);
}

TEST(Paint, ChildrenAreClippedToTheirParentsClientArea)
{
    Desktop d;
    int paints = 0;
    RegisterSolid(d, paints);
    HWND parent = d.CreateWindowEx(0, "Solid", "", WS_POPUP | WS_VISIBLE, 100, 100, 100, 100);
    // Placed relative to the parent, so its 100 by 100 rectangle reaches past the parent's edge at
    // 200 on both axes.
    HWND child = d.CreateWindowEx(0, "Solid", "", WS_CHILD | WS_VISIBLE, 50, 50, 100, 100, parent);
    d.SetProp(parent, "colour", static_cast<intptr_t>(Red));
    d.SetProp(child, "colour", static_cast<intptr_t>(Blue));
    // The colours are set after creation, so everything is invalidated to repaint both windows
    // with them.
    d.InvalidateRect(0, nullptr, true);
    d.DoEvents();
    EXPECT_EQ(d.Screen().GetPixel(175, 175), Blue);
    // (225, 225) is inside the child's rectangle but outside the parent's client area, so the
    // desktop shows through.
    EXPECT_EQ(d.Screen().GetPixel(225, 225), gfx::RGB(0, 128, 128)) << "outside the parent";
}

TEST(Paint, InvertedFrameDrawnTwiceOnTheScreenLeavesItUnchanged)
{
    Desktop d;
    d.CreateWindowEx(0, "Static", "Zoom", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 300, 200);
    d.DoEvents();
    gfx::Bitmap before = d.Screen();
    {
        DC screen = d.GetDC(0);
        // The rectangle straddles the window at (50, 50) and the desktop around it, so both kinds
        // of pixel are inverted.
        screen.Painter().FrameInvert({40, 40, 200, 120}, 2, 2);
        // Checked between the two frames so the final equality cannot pass merely because nothing
        // was drawn.
        EXPECT_NE(d.Screen(), before);
        screen.Painter().FrameInvert({40, 40, 200, 120}, 2, 2);
    }
    // The DC is out of scope here, and the second inversion has undone the first pixel for pixel.
    EXPECT_EQ(d.Screen(), before);
}

TEST(Paint, ScreenSavedAsBmpReadsBackEqual)
{
    Desktop d;
    HMENU bar = d.CreateMenu();
    d.AppendMenu(bar, MF_POPUP, d.CreatePopupMenu(), "&File");
    d.CreateWindowEx(0, "Static", "Project1 - Microsoft Visual Basic [design]", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 120, 0, bar);
    std::filesystem::path path = std::filesystem::temp_directory_path() / "twk_win_screen_test.bmp";
    ASSERT_TRUE(d.SaveScreen(path.string()));
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file as bytes; DecodeBmp's result converts to false and carries an error
    // message on failure.
    std::vector<uint8_t> bytes {std::istreambuf_iterator<char>(in), {}};
    auto decoded = gfx::DecodeBmp(bytes);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(*decoded, d.Screen());
    std::filesystem::remove(path);
    EXPECT_FALSE(d.SaveScreen("/no/such/folder/shot.png"));
    // The temporary folder exists, so this save fails on the ".gif" extension alone.
    EXPECT_FALSE(d.SaveScreen(path.string() + ".gif"));
}

TEST(Paint, ALockedWindowIsNotRepaintedUntilUnlocked)
{
    Desktop d;
    int paints = 0;
    RegisterSolid(d, paints);
    HWND w = d.CreateWindowEx(0, "Solid", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    // Lets the first paint happen so the count measures only what follows the lock.
    d.DoEvents();
    int before = paints;
    ASSERT_TRUE(d.LockWindowUpdate(w));
    // A second lock fails while w is locked.
    EXPECT_FALSE(d.LockWindowUpdate(d.CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 1, 1)));
    d.InvalidateRect(w, nullptr, true);
    d.DoEvents();
    EXPECT_EQ(paints, before);
    // Unlocking with a null handle lets the pending invalidation through as exactly one paint.
    d.LockWindowUpdate(0);
    d.DoEvents();
    EXPECT_EQ(paints, before + 1);
}

} // namespace
} // namespace win

namespace win {
namespace {

// Every pixel of `changes` taken together, for checking what a host copying only them would see.
bool Covers(const std::vector<Rect>& changes, Rect r)
{
    // Tests every pixel of the half-open r, so an empty r counts as covered; the cost is r's area
    // times the number of changes.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (std::none_of(changes.begin(), changes.end(), [&](const Rect& c) { return c.Contains({x, y}); }))
                return false;
    return true;
}

int64_t TotalArea(const std::vector<Rect>& changes)
{
    int64_t area = 0;
    for (const Rect& c : changes)
        area += static_cast<int64_t>(c.Width()) * c.Height();
    return area;
}

TEST(Paint, ScreenChangesNameWhatChangedInAFewRectangles)
{
    Desktop d;
    int paints = 0;
    RegisterSolid(d, paints);
    // The first take reports the whole screen and clears the record, so the second finds nothing.
    EXPECT_EQ(d.TakeScreenChanges(), (std::vector<Rect> {{0, 0, ScreenWidth, ScreenHeight}})) << "first the whole screen";
    EXPECT_TRUE(d.TakeScreenChanges().empty());

    // Two windows far apart: two rectangles, not the one that takes in both.
    HWND topLeft = d.CreateWindowEx(0, "Solid", "", WS_POPUP | WS_VISIBLE, 10, 10, 40, 30);
    HWND bottomRight = d.CreateWindowEx(0, "Solid", "", WS_POPUP | WS_VISIBLE, 900, 600, 50, 20);
    d.DoEvents();
    // Discards the changes from creating and first painting the two windows.
    d.TakeScreenChanges();
    d.SetProp(topLeft, "colour", static_cast<intptr_t>(Red));
    d.SetProp(bottomRight, "colour", static_cast<intptr_t>(Blue));
    d.InvalidateRect(topLeft, nullptr, false);
    d.InvalidateRect(bottomRight, nullptr, false);
    d.DoEvents();
    std::vector<Rect> changes = d.TakeScreenChanges();
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_TRUE(Covers(changes, {10, 10, 50, 40}));
    EXPECT_TRUE(Covers(changes, {900, 600, 950, 620}));
    // 40 * 30 + 50 * 20 = 2200 means exactly the two window rectangles; one box around both would
    // span 940 by 610.
    EXPECT_EQ(TotalArea(changes), 40 * 30 + 50 * 20);

    // Many small changes stay a short list that still covers each of them.
    std::vector<HWND> dots;
    for (int i = 0; i < 20; ++i)
        dots.push_back(d.CreateWindowEx(0, "Solid", "", WS_POPUP | WS_VISIBLE, 40 * i + 3, (i % 2) * 400 + 5, 5, 5));
    d.DoEvents();
    changes = d.TakeScreenChanges();
    EXPECT_LE(changes.size(), 8u);
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(Covers(changes, Rect::FromSize(40 * i + 3, (i % 2) * 400 + 5, 5, 5))) << "dot " << i;
    // Few rectangles, yet not one huge box: their total must stay under half the screen.
    EXPECT_LT(TotalArea(changes), ScreenWidth * ScreenHeight / 2);

    // Drawing straight onto the screen changes it too.
    {
        DC screen = d.GetDC(0);
        screen.Painter().FillRect({500, 300, 510, 310}, Red);
    }
    // Pixels drawn through the screen DC, with no window painting, are recorded too.
    EXPECT_TRUE(Covers(d.TakeScreenChanges(), {500, 300, 510, 310}));
}

TEST(Paint, ComposingTheChangesAloneGivesTheScreenAFullCompositionGives)
{
    Desktop d;
    int paints = 0;
    RegisterSolid(d, paints);
    std::vector<HWND> windows;
    for (int i = 0; i < 12; ++i) {
        HWND w = d.CreateWindowEx(0, "Solid", "W", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 70 * i, 50 * i, 200, 150);
        d.SetProp(w, "colour", static_cast<intptr_t>(i % 2 ? Red : Blue));
        windows.push_back(w);
    }
    d.DoEvents();
    for (int i = 0; i < 12; i += 3) {
        // Windows 0, 3, 6 and 9 move, resize and turn green, exposing and covering parts of their
        // overlapping neighbours in one pump.
        d.MoveWindow(windows[static_cast<size_t>(i)], 70 * i + 13, 50 * i + 7, 180, 160);
        d.SetProp(windows[static_cast<size_t>(i)], "colour", static_cast<intptr_t>(gfx::RGB(0, 200, 0)));
        d.InvalidateRect(windows[static_cast<size_t>(i)], nullptr, true);
    }
    d.DoEvents();
    gfx::Bitmap piecewise = d.Screen();
    d.InvalidateRect(0, nullptr, true);
    d.DoEvents();
    // The incremental result must match a full repaint pixel for pixel.
    EXPECT_TRUE(piecewise == d.Screen());
}

} // namespace
} // namespace win
