// Cursor pictures: the mask and colour over a known background, the hot spot on the pointer, and
// the cursor file's round trip and refusals.
#include "platform/gfx/Cursor.h"

#include <gtest/gtest.h>

namespace gfx {
namespace {

// With this ground, an inverted pixel is easy to tell apart: 255 minus 10, 200 and 60 gives (245,
// 55, 195).
constexpr Color Ground = RGB(10, 200, 60);
constexpr Color Red = RGB(200, 0, 0);

// A 4 x 1 cursor: transparent, opaque black, opaque red, inverting; hot spot on the third pixel.
Cursor Sample()
{
    // The fields are picture, mask and hot spot; mask 1 with black leaves the ground, mask 1 with
    // white inverts it, and mask 0 paints the picture's colour.
    Cursor c {Bitmap(4, 1), {1, 0, 0, 1}, {2, 0}};
    c.image.SetPixel(0, 0, RGB(0, 0, 0));
    c.image.SetPixel(1, 0, RGB(0, 0, 0));
    c.image.SetPixel(2, 0, Red);
    c.image.SetPixel(3, 0, RGB(255, 255, 255));
    return c;
}

TEST(CursorTest, MaskAndColourOverAKnownGround)
{
    Bitmap screen(10, 3, Ground);
    // The pointer is at (5, 1) and the hot spot at (2, 0), so the row starts at x = 5 - 2 = 3 on
    // screen row 1.
    DrawCursor(screen, Sample(), {5, 1});
    // The hot spot (2, 0) lies on the pointer, so the picture's left edge is at x = 3.
    struct Case {
        int x;
        Color expected;
        const char* what;
    };
    const Case cases[] = {
        {2, Ground, "left of the picture"},
        {3, Ground, "transparent"},
        {4, RGB(0, 0, 0), "opaque black"},
        {5, Red, "opaque red on the hot spot"},
        {6, RGB(245, 55, 195), "inverted"},
        {7, Ground, "right of the picture"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screen.GetPixel(c.x, 1), c.expected) << c.what;
    // The cursor is one row high, so row 0 must stay untouched.
    for (int x = 0; x < 10; ++x)
        EXPECT_EQ(screen.GetPixel(x, 0), Ground) << "row above, x " << x;
}

TEST(CursorTest, DrawnTwiceAnInvertingCursorRestoresTheGround)
{
    // Every pixel is white with mask 1, so every pixel inverts.
    Cursor cross {Bitmap(3, 3, RGB(255, 255, 255)), std::vector<uint8_t>(9, 1), {1, 1}};
    Bitmap screen(3, 3, Ground);
    DrawCursor(screen, cross, {1, 1});
    EXPECT_EQ(screen.GetPixel(0, 0), RGB(245, 55, 195));
    // Inverting twice returns each channel to its old value, for example 255 - 245 = 10.
    DrawCursor(screen, cross, {1, 1});
    EXPECT_EQ(screen, Bitmap(3, 3, Ground));
}

TEST(CursorTest, ClippedAtTheScreensEdges)
{
    Bitmap screen(2, 1, Ground);
    // The left edge falls at 0 - 2 = -2, so picture pixels 2 and 3 land on screen x 0 and 1.
    DrawCursor(screen, Sample(), {0, 0}); // only the red and inverting pixels fall on the screen
    EXPECT_EQ(screen.GetPixel(0, 0), Red);
    EXPECT_EQ(screen.GetPixel(1, 0), RGB(245, 55, 195));
    // The cursor falls wholly outside the screen; nothing is checked, so the call only has to
    // return.
    DrawCursor(screen, Sample(), {-10, 5});
}

TEST(CursorTest, FileRoundTripKeepsHotSpotMaskAndColours)
{
    // A width of 37 fills no whole byte or 4-byte row; the mask is stored row by row, so 36 + 37 *
    // 2 = 110 is the last pixel, which is also the hot spot.
    Cursor wide {Bitmap(37, 3, Red), std::vector<uint8_t>(37 * 3, 0), {36, 2}};
    wide.mask[5] = 1;
    wide.mask[36 + 37 * 2] = 1;
    wide.image.SetPixel(1, 2, RGB(1, 2, 3));
    for (const Cursor& c : {Sample(), wide}) {
        auto back = DecodeCursor(EncodeCursor(c));
        ASSERT_TRUE(back.has_value()) << back.error();
        EXPECT_EQ(back->hotSpot, c.hotSpot);
        EXPECT_EQ(back->mask, c.mask);
        EXPECT_EQ(back->image, c.image);
    }
}

TEST(CursorTest, BadFilesSayWhy)
{
    std::vector<uint8_t> good = EncodeCursor(Sample());
    // Each broken file is a copy of the good one with a single byte changed.
    auto broken = [&](size_t at, uint8_t value) {
        std::vector<uint8_t> b = good;
        b[at] = value;
        return b;
    };
    struct Case {
        std::vector<uint8_t> bytes;
        const char* error;
    };
    const Case cases[] = {
        {{0, 0, 2}, "the file is too short for a cursor"},
        {broken(2, 1), "the file is not a cursor"},
        {broken(10, 9), "the hot spot lies outside the cursor"},
        {broken(22 + 14, 8), "the cursor's colour depth 8 is not supported"},
        {std::vector<uint8_t>(good.begin(), good.end() - 1), "the cursor's picture is cut short"},
        {broken(18, 0xFF), "the cursor's picture lies outside the file"},
    };
    for (const Case& c : cases) {
        auto got = DecodeCursor(c.bytes);
        ASSERT_FALSE(got.has_value()) << c.error;
        EXPECT_EQ(got.error(), c.error);
    }
}

TEST(CursorTest, APlainPictureCoversWhollyFromTheTopLeft)
{
    // The hot spot sits at the top-left pixel and nothing is transparent, so a pointer at (1, 1)
    // covers exactly (1, 1) through (2, 2).
    Cursor c = OpaqueCursor(Bitmap(2, 2, Red));
    Bitmap screen(4, 4, Ground);
    DrawCursor(screen, c, {1, 1});
    EXPECT_EQ(screen.GetPixel(0, 0), Ground);
    EXPECT_EQ(screen.GetPixel(1, 1), Red);
    EXPECT_EQ(screen.GetPixel(2, 2), Red);
    EXPECT_EQ(screen.GetPixel(3, 3), Ground);
}

} // namespace
} // namespace gfx
