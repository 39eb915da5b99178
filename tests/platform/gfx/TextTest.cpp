// The built-in font's metrics and the text drawing that must agree with them.
#include "platform/gfx/Font.h"
#include "platform/gfx/Painter.h"

#include <gtest/gtest.h>

#include <string>

namespace gfx {
namespace {

const Color kPaper = RGB(255, 255, 255);
// The ink colour differs from the paper colour, so InkBounds finds exactly the pixels the text
// drew.
const Color kInk = RGB(0, 0, 128);

FontSpec Font(const char* name, double size, bool bold = false)
{
    FontSpec f;
    f.name = name;
    f.size = size;
    f.bold = bold;
    return f;
}

// The smallest rectangle holding every pixel of the given colour (empty when there is none).
Rect InkBounds(const Bitmap& b, Color ink = kInk)
{
    // The rectangle starts inverted, with left at the full width and right at 0, so the first
    // matching pixel sets all four sides.
    Rect r {b.Width(), b.Height(), 0, 0};
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            if (b.GetPixel(x, y) != ink)
                continue;
            // Right and bottom take x + 1 and y + 1, giving the exclusive edges that Rect uses
            // elsewhere.
            r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x + 1), std::max(r.bottom, y + 1)};
        }
    }
    // If no pixel matched, the start value {w,h,0,0} is still there, and it is turned into the
    // empty Rect{}.
    return r.IsEmpty() ? Rect {} : r;
}

Painter TextPainter(Bitmap& b, const FontSpec& font)
{
    Painter p(b);
    p.SetFont(font);
    p.SetTextColor(kInk);
    // The transparent background mode changes only glyph pixels, so the ink bounds are the glyphs'
    // bounds.
    p.SetBkMode(BkMode::Transparent);
    return p;
}

TEST(TextTest, MetricsOfTheSystemFaces)
{
    TextMetrics dialog = GetTextMetrics(Font("MS Sans Serif", 8.25));
    EXPECT_EQ(dialog.height, 13);
    EXPECT_EQ(dialog.ascent, 11);
    EXPECT_EQ(dialog.descent, 2);
    EXPECT_GE(dialog.averageCharWidth, 5);
    EXPECT_LE(dialog.averageCharWidth, 6);
    EXPECT_GT(dialog.maxCharWidth, dialog.averageCharWidth);

    TextMetrics small = GetTextMetrics(Font("Small Fonts", 6.75));
    EXPECT_GE(small.height, 8);
    EXPECT_LE(small.height, 10);
    EXPECT_LT(small.averageCharWidth, dialog.averageCharWidth);

    TextMetrics large = GetTextMetrics(Font("MS Sans Serif", 24));
    EXPECT_GT(large.height, 2 * dialog.height);
    EXPECT_EQ(large.height, large.ascent + large.descent);

    // An unknown face name falls back to the same metrics and widths as the 8.25-point default
    // face.
    TextMetrics unknown = GetTextMetrics(Font("No Such Face", 8.25));
    EXPECT_EQ(unknown.height, dialog.height);
    EXPECT_EQ(TextWidth(Font("No Such Face", 8.25), "Hello"), TextWidth(Font("MS Sans Serif", 8.25), "Hello"));

    // Both values fit points × 4 / 3 rounded: 8 gives 10.67, which rounds to 11, and 12 gives 16.
    EXPECT_EQ(PointsToPixels(8), 11);
    EXPECT_EQ(PointsToPixels(12), 16);
}

TEST(TextTest, BoldAddsOnePixelPerCharacter)
{
    const std::string text = "Bold Text";
    // For example, "Bold Text" has 9 characters, so the bold face must measure exactly 9 pixels
    // wider.
    EXPECT_EQ(TextWidth(Font("MS Sans Serif", 8.25, true), text),
        TextWidth(Font("MS Sans Serif", 8.25), text) + static_cast<int>(text.size()));
}

TEST(TextTest, TextOutDrawsWithinTheMeasuredCell)
{
    const FontSpec fonts[] = {
        Font("MS Sans Serif", 8.25),
        Font("MS Sans Serif", 8.25, true),
        Font("Small Fonts", 6.75),
        Font("MS Sans Serif", 12),
        Font("Arial", 20, true),
    };
    // The text mixes descenders (g, j, y, q, _), tall glyphs (|, W, @) and a capital A, so the ink
    // reaches every edge of the cell.
    const std::string text = "Agjy|Wq_@";
    for (const FontSpec& font : fonts) {
        SCOPED_TRACE(font.name + " " + std::to_string(font.size));
        Bitmap b(300, 80, kPaper);
        Painter p = TextPainter(b, font);
        p.TextOut({10, 5}, text);
        TextMetrics m = GetTextMetrics(font);
        Rect cell = Rect::FromSize(10, 5, TextWidth(font, text), m.height);
        Rect ink = InkBounds(b);
        ASSERT_FALSE(ink.IsEmpty());
        // The ink lies wholly inside the cell only when intersecting the two leaves the ink
        // unchanged.
        EXPECT_EQ(ink.Intersect(cell), ink) << "ink outside the cell";
        // This catches a measured width that is too generous; the glyphs' spacing column allows up
        // to 2 pixels of slack.
        EXPECT_GE(ink.right, cell.right - 2) << "the cell is much wider than the text";
    }
}

TEST(TextTest, OpaqueTextFillsItsCellWithTheBackground)
{
    Bitmap b(100, 30, kPaper);
    Painter p = TextPainter(b, FontSpec {});
    p.SetBkMode(BkMode::Opaque);
    p.SetBkColor(RGB(255, 255, 0));
    p.TextOut({4, 3}, "Hi there");
    Rect cell = Rect::FromSize(4, 3, TextWidth(FontSpec {}, "Hi there"), GetTextMetrics(FontSpec {}).height);
    for (int y = 0; y < b.Height(); ++y) {
        for (int x = 0; x < b.Width(); ++x) {
            Color c = b.GetPixel(x, y);
            if (cell.Contains({x, y})) {
                // In opaque mode the background fills exactly the measured cell, so inside it
                // every pixel is ink or yellow, and outside it every pixel stays paper.
                ASSERT_TRUE(c == kInk || c == RGB(255, 255, 0)) << x << "," << y;
            } else {
                ASSERT_EQ(c, kPaper) << x << "," << y;
            }
        }
    }
}

TEST(TextTest, CalcRectMeasuresWhatIsDrawn)
{
    const FontSpec font;
    const int lineHeight = GetTextMetrics(font).height;
    struct Case {
        const char* name;
        std::string text;
        uint32_t flags;
        int width;
        int lines;
    };
    // Prefix ampersands are measured without the "&", and "&&" measures as one "&". CR LF and a
    // lone LF each start a line, and the width is that of the longest line. Empty text still
    // counts one line. The tab moves to 8 average character widths, past the "a".
    const Case cases[] = {
        {"one line", " Left Align ", DT_SINGLELINE | DT_CENTER | DT_VCENTER, TextWidth(font, " Left Align "), 1},
        {"prefix", "&File", DT_SINGLELINE, TextWidth(font, "File"), 1},
        {"doubled prefix", "Save && Close", DT_SINGLELINE, TextWidth(font, "Save & Close"), 1},
        {"no prefix", "&File", DT_SINGLELINE | DT_NOPREFIX, TextWidth(font, "&File"), 1},
        {"CR LF and LF", "One\r\nTwo\nThree", DT_LEFT, TextWidth(font, "Three"), 3},
        {"empty", "", DT_SINGLELINE, 0, 1},
        {"expanded tab", "a\tb", DT_SINGLELINE | DT_EXPANDTABS,
            8 * GetTextMetrics(font).averageCharWidth + TextWidth(font, "b"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // DT_CALCRECT only measures, so a 1 x 1 bitmap is enough.
        Bitmap b(1, 1);
        Rect r {10, 20, 400, 300};
        // The call keeps r's left and top, resizes r to the measured text, and returns the same
        // height.
        int height = Painter(b).DrawText(r, c.text, c.flags | DT_CALCRECT);
        EXPECT_EQ(r.left, 10);
        EXPECT_EQ(r.top, 20);
        EXPECT_EQ(r.Width(), c.width);
        EXPECT_EQ(r.Height(), c.lines * lineHeight);
        EXPECT_EQ(height, c.lines * lineHeight);
    }
}

TEST(TextTest, WordBreakKeepsLinesWithinTheWidth)
{
    const FontSpec font;
    Bitmap b(1, 1);
    const std::string text = "Click Get Image to preview the cursor position, then push and drag";
    // Height 0 is fine because only the width limits the wrapping when measuring.
    Rect r {0, 0, 80, 0};
    int height = Painter(b).DrawText(r, text, DT_WORDBREAK | DT_CALCRECT);
    EXPECT_LE(r.Width(), 80);
    EXPECT_GT(height, 2 * GetTextMetrics(font).height);

    // A word wider than the rectangle keeps a line of its own and widens the result.
    Rect narrow {0, 0, 10, 0};
    height = Painter(b).DrawText(narrow, "Width: Height:", DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(height, 2 * GetTextMetrics(font).height);
    // Each word sits on its own line, and the result takes the width of "Height:", the wider of
    // the two words.
    EXPECT_EQ(narrow.Width(), TextWidth(font, "Height:"));
}

TEST(TextTest, DrawTextPlacesTheTextByItsFlags)
{
    const FontSpec font;
    const std::string text = "Centre";
    const int width = TextWidth(font, text);
    const int height = GetTextMetrics(font).height;
    const Rect box {20, 10, 180, 70};
    struct Case {
        const char* name;
        uint32_t flags;
        Point cell; // where the text's cell must start
    };
    const Case cases[] = {
        {"top left", DT_SINGLELINE, {box.left, box.top}},
        {"centred", DT_SINGLELINE | DT_CENTER | DT_VCENTER, {(box.left + box.right - width) / 2, (box.top + box.bottom - height) / 2}},
        {"bottom right", DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, {box.right - width, box.bottom - height}},
    };
    Bitmap reference(200, 80, kPaper);
    // Ink drawn at (0,0) gives the glyphs' offset within their cell; every placement must produce
    // that same ink shifted to the case's cell start.
    TextPainter(reference, font).TextOut({0, 0}, text);
    const Rect inkAtOrigin = InkBounds(reference);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap b(200, 80, kPaper);
        Rect r = box;
        TextPainter(b, font).DrawText(r, text, c.flags);
        EXPECT_EQ(InkBounds(b), inkAtOrigin.Offset(c.cell.x, c.cell.y));
    }

    // Centred text has equal margins to within a pixel or two (the glyphs' spacing column).
    Bitmap b(200, 80, kPaper);
    Rect r = box;
    TextPainter(b, font).DrawText(r, text, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    Rect ink = InkBounds(b);
    // The margins are compared from the ink, not from the cell, which is why a small difference is
    // allowed.
    EXPECT_LE(std::abs((ink.left - box.left) - (box.right - ink.right)), 2);
}

TEST(TextTest, DrawTextInkStaysInTheRectangleUnlessNoClip)
{
    Bitmap b(200, 40, kPaper);
    Rect r {10, 5, 40, 30};
    TextPainter(b, FontSpec {}).DrawText(r, "A caption far too long for its box", DT_SINGLELINE);
    Rect ink = InkBounds(b);
    ASSERT_FALSE(ink.IsEmpty()) << "the text was drawn";
    // Without DT_NOCLIP, the long caption's ink is cut to r even though the text runs past it.
    EXPECT_EQ(ink.Intersect(r), ink);

    Bitmap unclipped(200, 40, kPaper);
    Rect same = r;
    TextPainter(unclipped, FontSpec {}).DrawText(same, "A caption far too long for its box", DT_SINGLELINE | DT_NOCLIP);
    // With DT_NOCLIP the same text runs on beyond r.right, which is 40.
    EXPECT_GT(InkBounds(unclipped).right, r.right);
}

TEST(TextTest, PrefixUnderlinesTheNextCharacter)
{
    const FontSpec font;
    const TextMetrics m = GetTextMetrics(font);
    auto draw = [&](const char* text, uint32_t flags) {
        Bitmap b(100, 20, kPaper);
        Rect r {0, 0, 100, 20};
        TextPainter(b, font).DrawText(r, text, flags | DT_SINGLELINE);
        return b;
    };
    auto inkBelowBaseline = [&](const Bitmap& b, int from, int to) {
        int count = 0;
        for (int x = from; x < to; ++x)
            count += b.GetPixel(x, m.height - 1) == kInk;
        return count;
    };
    const int widthOfF = TextWidth(font, "F");
    // The underline under "F" must cover at least all but one pixel of F's measured width.
    EXPECT_GE(inkBelowBaseline(draw("&File", 0), 0, widthOfF), widthOfF - 1);
    EXPECT_EQ(inkBelowBaseline(draw("File", 0), 0, 100), 0);
    EXPECT_EQ(inkBelowBaseline(draw("&File", DT_NOPREFIX), 0, 100), 0);
    // Drawing "&&" as a prefix must give the same pixels as a literal "&" with prefixes off.
    EXPECT_EQ(draw("Save && Close", 0), draw("Save & Close", DT_NOPREFIX));
}

TEST(TextTest, AccentedLettersDrawAsTheirBaseLetterAndUnknownBytesAsABox)
{
    const FontSpec font;
    // The high byte after "caf" measures the same as a plain "e".
    EXPECT_EQ(TextWidth(font, "caf\xE9"), TextWidth(font, "cafe"));
    // A byte with no glyph still has a non-zero width and, as checked below, draws some ink.
    EXPECT_GT(TextWidth(font, "\x01"), 0);

    auto draw = [&](const char* text) {
        Bitmap b(60, 20, kPaper);
        TextPainter(b, font).TextOut({0, 0}, text);
        return b;
    };
    EXPECT_EQ(draw("\xC9t\xE9"), draw("Ete"));
    EXPECT_FALSE(InkBounds(draw("\x01")).IsEmpty());
}

} // namespace
} // namespace gfx
