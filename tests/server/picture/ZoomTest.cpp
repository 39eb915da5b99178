// The Zoom window on the test pattern: the view is the screen around the cursor enlarged n times,
// the frame is inverted on the screen but never over the window, the window keeps its minimum
// size, the slider enlarges the stored view, and a drag always ends cleanly.
#include "platform/forms/Frame.h"
#include "platform/forms/MouseCursor.h"
#include "platform/forms/ScrollBar.h"
#include "tests/server/picture/PictureFixture.h"

namespace {

using picturetest::Pattern;
using server::picture::ZoomFrm;

class ZoomTest : public picturetest::PictureFixture {
protected:
    // The Zoom window at a screen position in pixels, with its drag started on the view.
    ZoomFrm& StartDrag(win::Point windowAt, int n)
    {
        ShowPattern();
        ZoomFrm& zoom = OpenZoom();
        zoom.Move(windowAt.x * 15.0, windowAt.y * 15.0);
        Settle();
        User().MoveTo(CentreOf(*zoom.picZoom()));
        User().Press();
        EXPECT_TRUE(zoom.Dragging());
        zoom.scrZoomPercent()->SetValue(n);
        return zoom;
    }
};

int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

TEST_F(ZoomTest, TheViewIsTheScreenAroundTheCursorEnlarged)
{
    for (int n : {1, 4}) {
        SCOPED_TRACE("factor " + std::to_string(n));
        ZoomFrm& zoom = StartDrag({600, 420}, n);
        const win::Point p {220, 230};
        User().MoveTo(p);
        gfx::Bitmap view = ViewOf(*zoom.picZoom());
        int width = view.Width();
        int height = view.Height();
        int sx = Round(p.x - double(width) / n / 2);
        int sy = Round(p.y - double(height) / n / 2);
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                wrong += view.GetPixel(x, y) != Pattern(sx + x / n, sy + y / n);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(zoom.Frame1()->Caption(), "&Zoom Level " + std::to_string(n) + ":1");
        // The area shown is framed on the screen.
        ASSERT_TRUE(zoom.FrameRect().has_value());
        EXPECT_EQ(*zoom.FrameRect(), (win::Rect {Round(p.x - double(width) / n / 2), Round(p.y - double(height) / n / 2),
                                         Round(p.x + double(width) / n / 2), Round(p.y + double(height) / n / 2)}));
        User().Release();
        EXPECT_FALSE(zoom.Dragging());
        EXPECT_EQ(zoom.scrZoomPercent()->Value(), 1);
        EXPECT_EQ(zoom.Frame1()->Caption(), "&Zoom Level 1:1");
        zoom.Unload();
        Settle();
    }
}

TEST_F(ZoomTest, TheFrameIsInvertedOutsideTheWindowOnlyAndGoesWithTheRelease)
{
    ZoomFrm& zoom = StartDrag({300, 300}, 1);
    // The area around this point reaches into the Zoom window.
    User().MoveTo({320, 320});
    ASSERT_TRUE(zoom.FrameRect().has_value());
    win::Rect frame = *zoom.FrameRect();
    win::Rect window = Desktop().WindowRect(zoom.hWnd());
    ASSERT_FALSE(frame.Intersect(window).IsEmpty());
    gfx::Bitmap during = Desktop().Screen();
    User().Release();
    Settle();
    gfx::Bitmap after = Desktop().Screen();
    int outside = 0;
    int notInverted = 0;
    int insideChanged = 0;
    int notRestored = 0;
    win::Rect inner = frame.Inflate(-2, -2);
    for (int y = frame.top; y < frame.bottom; ++y)
        for (int x = frame.left; x < frame.right; ++x) {
            if (x >= inner.left && x < inner.right && y >= inner.top && y < inner.bottom)
                continue;
            if (x < 0 || y < 0 || x >= win::ScreenWidth || y >= win::ScreenHeight)
                continue;
            bool inWindow = x >= window.left && x < window.right && y >= window.top && y < window.bottom;
            if (inWindow) {
                insideChanged += during.GetPixel(x, y) != after.GetPixel(x, y);
                continue;
            }
            ++outside;
            notInverted += during.GetPixel(x, y) != (Pattern(x, y) ^ 0xFFFFFF);
            notRestored += after.GetPixel(x, y) != Pattern(x, y);
        }
    EXPECT_GT(outside, 0);
    EXPECT_EQ(notInverted, 0);
    EXPECT_EQ(insideChanged, 0);
    EXPECT_EQ(notRestored, 0);
    EXPECT_FALSE(zoom.FrameRect().has_value());
}

TEST_F(ZoomTest, ASmallerWindowSnapsBackToTheMinimumAndTheViewFillsIt)
{
    ZoomFrm& zoom = OpenZoom();
    zoom.Move(zoom.Left(), zoom.Top(), 3000, 1200);
    Settle();
    EXPECT_DOUBLE_EQ(zoom.Width(), 4950);
    EXPECT_DOUBLE_EQ(zoom.Height(), 2085);
    zoom.Move(zoom.Left(), zoom.Top(), 9000, 6000);
    Settle();
    EXPECT_DOUBLE_EQ(zoom.Width(), 9000);
    forms::PictureBox& view = *zoom.picZoom();
    EXPECT_DOUBLE_EQ(view.Left() + view.Width(), zoom.ScaleWidth() - 3);
    EXPECT_DOUBLE_EQ(view.Top() + view.Height(), zoom.ScaleHeight() - 3);
    auto* close = zoom.Control<forms::Control>("cmdClose");
    EXPECT_DOUBLE_EQ(close->Left() + close->Width(), zoom.ScaleWidth() - 10);
}

TEST_F(ZoomTest, TheSliderDoublesTheCentreHalfOfTheStoredView)
{
    ZoomFrm& zoom = StartDrag({600, 420}, 4);
    User().MoveTo({250, 240});
    User().Release();
    Settle();
    gfx::Bitmap stored = *zoom.picStorage()->Image();
    zoom.scrZoomPercent()->SetValue(2);
    EXPECT_EQ(zoom.Frame1()->Caption(), "&Zoom Level 2:1");
    gfx::Bitmap view = ViewOf(*zoom.picZoom());
    // The area from a quarter of the stored width left of its centre to a quarter right of it
    // (and so in height) fills the view.
    int cx = Round(stored.Width() / 2.0);
    int cy = Round(stored.Height() / 2.0);
    win::Rect half {Round(cx - stored.Width() / 4.0), Round(cy - stored.Height() / 4.0), Round(cx + stored.Width() / 4.0),
        Round(cy + stored.Height() / 4.0)};
    int wrong = 0;
    for (int y = 0; y < view.Height(); ++y)
        for (int x = 0; x < view.Width(); ++x)
            wrong += view.GetPixel(x, y)
                != stored.GetPixel(half.left + x * half.Width() / view.Width(), half.top + y * half.Height() / view.Height());
    EXPECT_EQ(wrong, 0);
}

TEST_F(ZoomTest, ADragFromTheBackgroundEndsOverItAsOverTheView)
{
    ShowPattern();
    ZoomFrm& zoom = OpenZoom();
    zoom.Move(600 * 15.0, 420 * 15.0);
    Settle();
    // Between the slider's frame and the buttons lies the window's own background.
    const win::Point background {250, 20};
    User().MoveTo(zoom.hWnd(), background);
    User().Press();
    ASSERT_TRUE(zoom.Dragging());
    zoom.scrZoomPercent()->SetValue(3);
    User().MoveTo({200, 200});
    ASSERT_TRUE(zoom.FrameRect().has_value());
    win::Rect frame = *zoom.FrameRect();
    User().MoveTo(zoom.hWnd(), background);
    User().Release();
    Settle();
    EXPECT_FALSE(zoom.Dragging());
    EXPECT_FALSE(zoom.FrameRect().has_value());
    EXPECT_EQ(zoom.scrZoomPercent()->Value(), 1);
    gfx::Bitmap stored = *zoom.picStorage()->Image();
    EXPECT_EQ(stored, ViewOf(*zoom.picZoom()));
    EXPECT_EQ(Desktop().Screen().GetPixel(frame.left, frame.top), Pattern(frame.left, frame.top));
}

TEST_F(ZoomTest, ADragEndsCleanlyWithoutARelease)
{
    struct Case {
        const char* name;
        std::function<void(ZoomFrm&)> end;
    };
    const Case cases[] = {
        {"Escape", [this](ZoomFrm&) { User().KeyDown(win::VK_ESCAPE); User().KeyUp(win::VK_ESCAPE); }},
        {"the capture taken away", [this](ZoomFrm& zoom) { Desktop().SetCapture(zoom.hWnd()); }},
        {"Close", [](ZoomFrm& zoom) { zoom.Unload(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoomFrm& zoom = StartDrag({600, 420}, 2);
        User().MoveTo({200, 200});
        ASSERT_TRUE(zoom.FrameRect().has_value());
        win::Rect frame = *zoom.FrameRect();
        win::HWND view = zoom.picZoom()->hWnd();
        c.end(zoom);
        Settle();
        EXPECT_FALSE(zoom.Dragging());
        EXPECT_FALSE(zoom.FrameRect().has_value());
        EXPECT_NE(Desktop().GetCapture(), view);
        // The pattern shows again wherever the frame was.
        gfx::Bitmap screen = Desktop().Screen();
        EXPECT_EQ(screen.GetPixel(frame.left, frame.top), Pattern(frame.left, frame.top));
        // Moves no longer track.
        User().MoveTo({300, 250});
        EXPECT_FALSE(zoom.FrameRect().has_value());
        zoom.Unload();
        Settle();
    }
}

TEST_F(ZoomTest, TheZoomCursorShowsWithItsHotSpotOnThePointer)
{
    ZoomFrm& zoom = StartDrag({600, 420}, 1);
    const win::Point p {200, 200};
    User().MoveTo(p);
    // The view holds the capture, so its cursor shows wherever the pointer is.
    forms::CursorPicture cursor = forms::CursorShown(Desktop());
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->hotSpot, (win::Point {12, 12})); // the lens's centre
    gfx::Bitmap screen = Desktop().Screen();
    gfx::Bitmap shown = screen;
    ASSERT_TRUE(forms::DrawCursorShown(Desktop(), shown));
    // Through the lens and outside the glass the screen shows; the lens's rim is black.
    EXPECT_EQ(shown.GetPixel(p.x, p.y), screen.GetPixel(p.x, p.y));
    EXPECT_EQ(shown.GetPixel(p.x - 12, p.y + 19), screen.GetPixel(p.x - 12, p.y + 19));
    EXPECT_EQ(shown.GetPixel(p.x + 8, p.y), gfx::RGB(0, 0, 0));
    User().Release();
    Settle();
    // Without the capture, the cursor is the view's only over the view.
    User().MoveTo(p);
    EXPECT_FALSE(forms::CursorShown(Desktop()));
    User().MoveTo(CentreOf(*zoom.picZoom()));
    EXPECT_EQ(forms::CursorShown(Desktop()), cursor);
    zoom.Unload();
    Settle();
}

} // namespace
