// Text in its code page and in a form's own font: each charset's bytes decode to their letters, a
// form's larger bold font measures wider than the system font, and CJK text draws with real glyphs.
#include "platform/gfx/OutlineText.h"

#include <gtest/gtest.h>

namespace {

TEST(CodePages, EachCharsetDecodesItsOwnLetters)
{
    struct Case {
        int charset;
        const char* bytes;
        const char* utf8;
    } cases[] = {
        {0, "caf\xE9", "caf\xC3\xA9"},
        {128, "\x93\xFA\x96\x7B", "\xE6\x97\xA5\xE6\x9C\xAC"},                          // Shift-JIS
        {129, "\xC7\xD1\xB1\xB9", "\xED\x95\x9C\xEA\xB5\xAD"},                          // Hangul
        {134, "\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},                          // GB2312
        {136, "\xA4\xA4\xA4\xE5", "\xE4\xB8\xAD\xE6\x96\x87"},                          // Big5
        {161, "\xC1\xE8\xDE\xED\xE1", "\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"},      // Greek
        {162, "\xDE\xFD", "\xC5\x9E\xC4\xB1"},                                          // Turkish
        {177, "\xF9\xEC\xE5\xED", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},                  // Hebrew
        {178, "\xE3\xD1\xCD\xC8\xC7", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7"},      // Arabic
        {186, "\xC0\xE8", "\xC4\x84\xC4\x8D"},                                          // Baltic
        {204, "\xCF\xF0\xE8\xE2\xE5\xF2", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"}, // Cyrillic
        {222, "\xA1", "\xE0\xB8\x81"},                                                  // Thai
        {238, "\x8A\xE8", "\xC5\xA0\xC4\x8D"},                                          // Central European
        {134, "OK \xD6", "OK \xEF\xBF\xBD"}, // a character cut off at the end of the text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("charset " + std::to_string(c.charset) + ": " + c.utf8);
        EXPECT_EQ(gfx::CodePageToUtf8(c.bytes, c.charset), c.utf8);
        gfx::FontSpec font {"Arial", 10};
        bool cutOff = std::string_view(c.utf8).ends_with("\xEF\xBF\xBD");
        EXPECT_EQ(gfx::UnshownCharacters(font, c.bytes, c.charset), cutOff ? 1 : 0) << "every letter has a glyph";
    }
}

TEST(OutlineFonts, ABoldEighteenPointArialCaptionIsWiderThanTheSystemFont)
{
    gfx::FontSpec system;
    gfx::FontSpec arial {"Arial", 18, true};
    int systemWidth = gfx::TextWidth(system, "Caption");
    int arialWidth = gfx::OutlineTextWidth(arial, "Caption", 0);
    EXPECT_GT(arialWidth, 2 * systemWidth) << "system " << systemWidth << ", Arial " << arialWidth;
    EXPECT_FALSE(gfx::NeedsOutlineFont(system, 0, "Caption"));
    EXPECT_TRUE(gfx::NeedsOutlineFont(arial, 0, "Caption"));
    EXPECT_TRUE(gfx::NeedsOutlineFont(system, 134, "\xD6\xD0\xCE\xC4"));
}

TEST(OutlineFonts, ChineseTextDrawsInkInsideItsRectangleOnly)
{
    gfx::Bitmap target(200, 60, gfx::RGB(255, 255, 255));
    gfx::Painter p(target);
    p.SetFont({"\xE5\xAE\x8B\xE4\xBD\x93", 12}); // the face name as decoded from the form
    gfx::Rect r {20, 10, 180, 50};
    gfx::Rect measure = r;
    gfx::DrawOutlineText(p, measure, "\xD6\xD0\xCE\xC4\xB2\xE2\xCA\xD4", 134, gfx::DT_CALCRECT | gfx::DT_SINGLELINE, 0);
    EXPECT_GT(measure.Width(), 40);
    gfx::DrawOutlineText(p, r, "\xD6\xD0\xCE\xC4\xB2\xE2\xCA\xD4", 134, gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE, gfx::RGB(0, 0, 0));
    int inside = 0, outside = 0;
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x)
            if (target.GetPixel(x, y) != gfx::RGB(255, 255, 255))
                ++(r.Contains({x, y}) ? inside : outside);
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
}

} // namespace
