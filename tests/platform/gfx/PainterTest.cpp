// Painter: clipping, inverting frames, lines, edges and block transfers.
#include "platform/gfx/Painter.h"
#include "platform/gfx/SystemColors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace gfx {
namespace {

// A bitmap where every pixel differs from its neighbours, so a misplaced write always shows.
Bitmap Pattern(int width, int height)
{
    // The two-argument constructor's starting colour is not relied on: every pixel is overwritten
    // by the loop below.
    Bitmap b(width, height);
    // Red steps by 7 per column and green by 13 per row, both wrapping at 256, and blue is x XOR
    // y; pixel (3,2), for example, gets RGB(21, 26, 1).
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.SetPixel(x, y, RGB(static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 13), static_cast<uint8_t>(x ^ y)));
    return b;
}

// The frame is the band between the outer rectangle and the same rectangle shrunk by the given
// width and height. A second call must bring back every original pixel.
TEST(PainterTest, FrameInvertInvertsEachFramePixelOnceAndTwiceRestores)
{
    struct Case {
        const char* name;
        Point origin;
        Rect frame; // logical
        int width;
        int height;
    };
    // The cases cover one-pixel and wider bands, unequal side widths, a band that swallows the
    // middle, frames cut by either bitmap edge, and a non-zero origin.
    const Case cases[] = {
        {"thin frame", {0, 0}, {5, 5, 20, 15}, 1, 1},
        {"zoom frame", {0, 0}, {5, 5, 20, 15}, 2, 2},
        {"uneven sides", {0, 0}, {3, 4, 25, 18}, 3, 1},
        {"thicker than half", {0, 0}, {5, 5, 10, 9}, 4, 4},
        {"clipped at top-left edge", {0, 0}, {-3, -2, 12, 10}, 2, 2},
        {"clipped at bottom-right edge", {0, 0}, {20, 15, 40, 30}, 2, 2},
        {"larger than the bitmap", {0, 0}, {-5, -5, 40, 30}, 2, 2},
        {"with an origin", {7, 3}, {-2, -2, 10, 8}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh pattern, so the final equality check compares against
        // exactly what this case began with.
        const Bitmap original = Pattern(30, 20);
        Bitmap b = original;
        Painter painter(b, c.origin, b.Bounds());
        painter.FrameInvert(c.frame, c.width, c.height);

        // Logical coordinates plus the origin give target pixels. For example, {-2,-2,10,8} with
        // origin {7,3} becomes {5,1,17,11}.
        Rect outer = c.frame.Offset(c.origin.x, c.origin.y);
        // In the "thicker than half" case, shrinking {5,5,10,9} by 4 gives {9,9,6,5}. That
        // rectangle holds no pixel, so the whole outer rectangle is expected to be inverted.
        Rect inner = outer.Inflate(-c.width, -c.height);
        for (int y = 0; y < b.Height(); ++y) {
            for (int x = 0; x < b.Width(); ++x) {
                bool inFrame = outer.Contains({x, y}) && !inner.Contains({x, y});
                // XOR with 0xFFFFFF flips all 24 colour bits; pixels outside the band must keep
                // their pattern value.
                Color expected = inFrame ? original.GetPixel(x, y) ^ 0xFFFFFF : original.GetPixel(x, y);
                // ASSERT stops at the first wrong pixel, so one misplaced band reports one pixel
                // rather than hundreds.
                ASSERT_EQ(b.GetPixel(x, y), expected) << "pixel " << x << "," << y;
            }
        }
        // XOR twice is the identity, so this only restores the bitmap if the first call inverted
        // each pixel exactly once. A corner inverted twice would already have failed the check
        // above.
        painter.FrameInvert(c.frame, c.width, c.height);
        EXPECT_EQ(b, original);
    }
}

TEST(PainterTest, FocusRectTwiceRestoresThePixels)
{
    const Bitmap original = Pattern(20, 20);
    Bitmap b = original;
    Painter painter(b);
    painter.FocusRect({2, 3, 15, 12});
    // Without this check, a FocusRect that drew nothing would pass the restore check trivially.
    EXPECT_NE(b, original);
    painter.FocusRect({2, 3, 15, 12});
    EXPECT_EQ(b, original);
}

// Each primitive aims well beyond the clip; the clip is in target pixels, while the draw calls use
// logical coordinates shifted by the origin.
TEST(PainterTest, NoPrimitiveWritesOutsideTheClip)
{
    const Rect clip {10, 8, 30, 22}; // target coordinates
    const Point origin {5, 4};
    const Bitmap source = Pattern(50, 40);
    // The SetPixel entry's two points map to (4,3) and (35,24) in target pixels, and both lie
    // outside the clip {10,8,30,22}.
    const std::pair<const char*, std::function<void(Painter&)>> draws[] = {
        {"FillRect", [](Painter& p) { p.FillRect({-100, -100, 100, 100}, RGB(1, 2, 3)); }},
        {"Rectangle", [](Painter& p) { p.SetPen({RGB(9, 9, 9), 3, PenStyle::Solid}); p.Rectangle({-4, -4, 60, 60}); }},
        {"dotted Rectangle", [](Painter& p) { p.SetPen({RGB(9, 9, 9), 1, PenStyle::Dot}); p.Rectangle({0, 0, 40, 40}); }},
        {"Line", [](Painter& p) { p.SetPen({RGB(9, 9, 9), 4, PenStyle::Solid}); p.Line({-20, -10}, {80, 60}); }},
        {"InvertRect", [](Painter& p) { p.InvertRect({-10, -10, 70, 70}); }},
        {"FrameInvert", [](Painter& p) { p.FrameInvert({2, 2, 30, 20}, 3, 3); }},
        {"DrawEdge", [](Painter& p) { p.DrawEdge({0, 0, 20, 14}, Edge::Raised); }},
        {"FocusRect", [](Painter& p) { p.FocusRect({2, 2, 20, 12}); }},
        {"TextOut", [](Painter& p) { p.TextOut({-3, 0}, "Clipped text that runs on and on"); }},
        {"DrawText", [](Painter& p) { Rect r {-20, -20, 80, 60}; p.DrawText(r, "Centred", DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP); }},
        {"BitBlt", [&](Painter& p) { p.BitBlt({-10, -10, 60, 60}, source, {0, 0}, Rop::NotSrcCopy); }},
        {"StretchBlt", [&](Painter& p) { p.StretchBlt({-10, -10, 90, 90}, source, {0, 0, 10, 10}); }},
        {"SetPixel", [](Painter& p) { p.SetPixel({-1, -1}, RGB(1, 1, 1)); p.SetPixel({30, 20}, RGB(1, 1, 1)); }},
    };
    for (const auto& [name, draw] : draws) {
        SCOPED_TRACE(name);
        // The 40 x 30 bitmap is larger than the clip, so there are pixels on every side where a
        // stray write would show.
        const Bitmap original = Pattern(40, 30);
        Bitmap b = original;
        Painter painter(b, origin, clip);
        draw(painter);
        bool changedInside = false;
        for (int y = 0; y < b.Height(); ++y) {
            for (int x = 0; x < b.Width(); ++x) {
                // Inside the clip any change is allowed; only the fact that something changed is
                // collected for the check below.
                if (clip.Contains({x, y})) {
                    changedInside |= b.GetPixel(x, y) != original.GetPixel(x, y);
                } else {
                    ASSERT_EQ(b.GetPixel(x, y), original.GetPixel(x, y)) << "pixel " << x << "," << y;
                }
            }
        }
        // SetPixel is the only draw whose target points both fall outside the clip, so it alone is
        // expected to leave the inside unchanged.
        if (std::string(name) != "SetPixel") {
            EXPECT_TRUE(changedInside) << "nothing was drawn inside the clip";
        }
    }
}

TEST(PainterTest, ClipBeyondTheBitmapIsCutToItsBounds)
{
    Bitmap b(10, 10, RGB(255, 255, 255));
    // The clip is given in target pixels, so the origin of -5,-5 does not move it. Only the
    // bitmap's 10 x 10 bounds cut it down.
    Painter painter(b, {-5, -5}, {-20, -20, 50, 50});
    EXPECT_EQ(painter.Clip(), b.Bounds());
    // The fill covers the whole clip, so the entire bitmap must turn black.
    painter.FillRect({-100, -100, 100, 100}, RGB(0, 0, 0));
    EXPECT_EQ(b, Bitmap(10, 10, RGB(0, 0, 0)));
}

TEST(PainterTest, LineLeavesOutItsEndPoint)
{
    Bitmap b(10, 10, RGB(255, 255, 255));
    Painter painter(b);
    // From (1,1) to (6,1) colours x = 1 to 5 and leaves x = 6 white; a fresh Painter's pen draws
    // in black.
    painter.Line({1, 1}, {6, 1});
    // The diagonal from (1,3) to (5,7) colours the four pixels (1,3) to (4,6) and leaves out
    // (5,7).
    painter.Line({1, 3}, {5, 7});
    for (int x = 1; x < 6; ++x)
        EXPECT_EQ(b.GetPixel(x, 1), RGB(0, 0, 0)) << x;
    EXPECT_EQ(b.GetPixel(6, 1), RGB(255, 255, 255));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(b.GetPixel(1 + i, 3 + i), RGB(0, 0, 0)) << i;
    EXPECT_EQ(b.GetPixel(5, 7), RGB(255, 255, 255));
}

TEST(PainterTest, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    const Color white = RGB(255, 255, 255), black = RGB(0, 0, 0), yellow = RGB(255, 255, 192);
    Bitmap b(10, 10, white);
    Painter painter(b);
    painter.SetBrush(yellow);
    // The outline of {1,1,6,5} runs through columns 1 and 5 and rows 1 and 4. The right and bottom
    // values are exclusive, so (6,5) stays white.
    painter.Rectangle({1, 1, 6, 5});
    EXPECT_EQ(b.GetPixel(1, 1), black);
    EXPECT_EQ(b.GetPixel(5, 4), black);
    EXPECT_EQ(b.GetPixel(3, 2), yellow);
    EXPECT_EQ(b.GetPixel(6, 5), white);

    // With the null pen the fill stops one pixel short on the right and bottom.
    painter.SetPen({black, 1, PenStyle::Null});
    painter.SetBrush(RGB(1, 2, 3));
    Bitmap before = b;
    // With the null pen, {1,6,4,9} fills only columns 1 to 2 and rows 6 to 7.
    painter.Rectangle({1, 6, 4, 9});
    EXPECT_EQ(b.GetPixel(1, 6), RGB(1, 2, 3));
    EXPECT_EQ(b.GetPixel(2, 7), RGB(1, 2, 3));
    EXPECT_EQ(b.GetPixel(3, 7), before.GetPixel(3, 7));
    EXPECT_EQ(b.GetPixel(2, 8), before.GetPixel(2, 8));
}

TEST(PainterTest, DrawEdgeUsesTheThreeDColours)
{
    struct Case {
        Edge edge;
        Color outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
    };
    // The bitmap starts in the face colour, so pixels that DrawEdge leaves alone compare equal to
    // face. The inner-only and outer-only edges expect face on the inner ring.
    const Color face = SystemColor(COLOR_3DFACE);
    const Case cases[] = {
        {Edge::Raised, RGB(223, 223, 223), RGB(0, 0, 0), RGB(255, 255, 255), RGB(128, 128, 128)},
        {Edge::Sunken, RGB(128, 128, 128), RGB(255, 255, 255), RGB(0, 0, 0), RGB(223, 223, 223)},
        {Edge::Etched, RGB(128, 128, 128), RGB(255, 255, 255), RGB(255, 255, 255), RGB(128, 128, 128)},
        {Edge::RaisedInner, RGB(255, 255, 255), RGB(128, 128, 128), face, face},
        {Edge::SunkenOuter, RGB(128, 128, 128), RGB(255, 255, 255), face, face},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edge));
        Bitmap b(12, 12, face);
        // Within {1,1,11,11}, the outer ring lies on rows and columns 1 and 10, and the inner ring
        // on 2 and 9.
        Painter(b).DrawEdge({1, 1, 11, 11}, c.edge);
        EXPECT_EQ(b.GetPixel(1, 1), c.outerTopLeft);
        EXPECT_EQ(b.GetPixel(10, 10), c.outerBottomRight);
        // The top-right corner takes the bottom-right colour, so the right side is drawn over the
        // end of the top side.
        EXPECT_EQ(b.GetPixel(10, 1), c.outerBottomRight) << "top-right corner";
        EXPECT_EQ(b.GetPixel(2, 2), c.innerTopLeft);
        EXPECT_EQ(b.GetPixel(9, 9), c.innerBottomRight);
        EXPECT_EQ(b.GetPixel(5, 5), face) << "the middle is left alone";
        EXPECT_EQ(b.GetPixel(0, 0), face);
    }
}

TEST(PainterTest, BitBltCombinesWithTheRasterOperation)
{
    const Color src = RGB(0xF0, 0x0F, 0x55), dst = RGB(0x3C, 0xC3, 0xFF);
    // The expected colours are the bitwise combinations of the two channels. The complements are
    // masked to 24 bits because ~ also sets the bits above the colour.
    const std::pair<Rop, Color> cases[] = {
        {Rop::SrcCopy, src},
        {Rop::SrcPaint, src | dst},
        {Rop::SrcAnd, src & dst},
        {Rop::SrcInvert, src ^ dst},
        {Rop::NotSrcCopy, ~src & 0xFFFFFF},
        {Rop::DstInvert, ~dst & 0xFFFFFF},
        {Rop::Blackness, RGB(0, 0, 0)},
        {Rop::Whiteness, RGB(255, 255, 255)},
    };
    for (const auto& [rop, expected] : cases) {
        SCOPED_TRACE(static_cast<uint32_t>(rop));
        Bitmap source(3, 3, src);
        Bitmap b(6, 6, dst);
        // The destination {2,2,4,4} is 2 x 2 pixels read from source (1,1) to (2,2). The ring
        // around it must keep dst.
        Painter(b).BitBlt({2, 2, 4, 4}, source, {1, 1}, rop);
        EXPECT_EQ(b.GetPixel(2, 2), expected);
        EXPECT_EQ(b.GetPixel(3, 3), expected);
        EXPECT_EQ(b.GetPixel(1, 1), dst);
        EXPECT_EQ(b.GetPixel(4, 4), dst);
    }
}

TEST(PainterTest, StretchBltEnlargesEachPixelIntoABlock)
{
    const Bitmap source = Pattern(8, 8);
    Bitmap b(12, 9);
    // Each destination pixel reads the source at (2 + x/3, 1 + y/3); for example, (7,5) reads
    // source (4,2).
    Painter(b).StretchBlt({0, 0, 12, 9}, source, {2, 1, 6, 4}); // 4 x 3 pixels, three times
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 12; ++x)
            ASSERT_EQ(b.GetPixel(x, y), source.GetPixel(2 + x / 3, 1 + y / 3)) << x << "," << y;
}

TEST(PainterTest, CopyWithinOneBitmapHandlesOverlap)
{
    const Bitmap original = Pattern(20, 10);
    Bitmap b = original;
    // The destination lies two pixels right of and one pixel below its source inside the same
    // bitmap. A copy that read pixels it had already overwritten would smear the pattern, so every
    // pixel is compared with the untouched original.
    Painter(b).BitBlt({3, 2, 15, 8}, b, {1, 1});
    for (int y = 2; y < 8; ++y)
        for (int x = 3; x < 15; ++x)
            ASSERT_EQ(b.GetPixel(x, y), original.GetPixel(x - 2, y - 1)) << x << "," << y;
}

TEST(PainterTest, CopyFromOutsideTheSourceGivesBlack)
{
    Bitmap source(4, 4, RGB(255, 255, 255));
    Bitmap b(4, 4, RGB(9, 9, 9));
    // With the source origin at x = -2, destination columns 0 and 1 read outside the source and
    // come out black. Column 2 reads source column 0, which is white.
    Painter(b).BitBlt({0, 0, 4, 4}, source, {-2, 0});
    EXPECT_EQ(b.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(b.GetPixel(2, 0), RGB(255, 255, 255));
}

} // namespace
} // namespace gfx
