// Painting, the screen and its pictures.
#include "platform/gfx/ImageFile.h"
#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"
#include "platform/win/ScriptedUser.h"
#include "tests/platform/win/Recorder.h"

#include <gtest/gtest.h>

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
    d.RegisterClass("Solid", [&paints](Window& self, Message& msg) -> LRESULT {
        if (msg.message != WM_PAINT)
            return self.DefWindowProc(msg);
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
    EXPECT_EQ(screen.GetPixel(150, 200), Red);
    EXPECT_EQ(screen.GetPixel(300, 250), Blue) << "the front window covers the back one";
    EXPECT_EQ(screen.GetPixel(10, 10), gfx::RGB(0, 128, 128)) << "the desktop";
    EXPECT_EQ(screen.GetPixel(300, 160), gfx::SystemColor(gfx::COLOR_ACTIVECAPTION)) << "the active caption";
    EXPECT_EQ(screen.GetPixel(200, 110), gfx::SystemColor(gfx::COLOR_INACTIVECAPTION));
    int before = paints;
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
    HWND child = d.CreateWindowEx(0, "Solid", "", WS_CHILD | WS_VISIBLE, 50, 50, 100, 100, parent);
    d.SetProp(parent, "colour", static_cast<intptr_t>(Red));
    d.SetProp(child, "colour", static_cast<intptr_t>(Blue));
    d.InvalidateRect(0, nullptr, true);
    d.DoEvents();
    EXPECT_EQ(d.Screen().GetPixel(175, 175), Blue);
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
        screen.Painter().FrameInvert({40, 40, 200, 120}, 2, 2);
        EXPECT_NE(d.Screen(), before);
        screen.Painter().FrameInvert({40, 40, 200, 120}, 2, 2);
    }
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
    std::vector<uint8_t> bytes {std::istreambuf_iterator<char>(in), {}};
    auto decoded = gfx::DecodeBmp(bytes);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(*decoded, d.Screen());
    std::filesystem::remove(path);
    EXPECT_FALSE(d.SaveScreen("/no/such/folder/shot.png"));
    EXPECT_FALSE(d.SaveScreen(path.string() + ".gif"));
}

TEST(Paint, ALockedWindowIsNotRepaintedUntilUnlocked)
{
    Desktop d;
    int paints = 0;
    RegisterSolid(d, paints);
    HWND w = d.CreateWindowEx(0, "Solid", "", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    d.DoEvents();
    int before = paints;
    ASSERT_TRUE(d.LockWindowUpdate(w));
    EXPECT_FALSE(d.LockWindowUpdate(d.CreateWindowEx(0, "Static", "", WS_POPUP, 0, 0, 1, 1)));
    d.InvalidateRect(w, nullptr, true);
    d.DoEvents();
    EXPECT_EQ(paints, before);
    d.LockWindowUpdate(0);
    d.DoEvents();
    EXPECT_EQ(paints, before + 1);
}

} // namespace
} // namespace win
