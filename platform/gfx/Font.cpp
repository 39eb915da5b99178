// Maps face names and point sizes onto the built-in glyphs and measures text.
#include "platform/gfx/Font.h"

#include "platform/gfx/FontFace.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace gfx {

int PointsToPixels(double points)
{
    return static_cast<int>(std::lround(points * 96.0 / 72.0));
}

namespace detail {

namespace {

bool SameName(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

} // namespace

FontFace::FontFace(const FontSpec& font)
{
    double points = font.size > 0 ? font.size : 8.25;
    int pixels = PointsToPixels(points);

    // The small face covers the small sizes it was made for; any other name, and the small face
    // at a dialog size or larger, use the dialog face scaled to the requested size.
    const GlyphSet& small = SmallGlyphs();
    const GlyphSet& sans = SansGlyphs();
    if (SameName(font.name, "Small Fonts") && pixels < sans.designPixels) {
        m_set = &small;
        m_scale = 1.0;
    } else {
        m_set = &sans;
        m_scale = std::max(1.0, static_cast<double>(pixels) / sans.designPixels);
    }

    m_height = static_cast<int>(std::lround(m_set->cellHeight * m_scale));
    m_ascent = static_cast<int>(std::lround(m_set->ascent * m_scale));
    m_boldOffset = font.bold ? std::max(1, static_cast<int>(m_scale)) : 0;
    m_italic = font.italic;
    m_underline = font.underline;
    m_strikeThrough = font.strikeThrough;
    m_lineThickness = std::max(1, static_cast<int>(std::lround(m_scale)));
    m_underlineTop = std::min(m_height - m_lineThickness, static_cast<int>(std::lround(m_set->underlineRow * m_scale)));
    m_strikeTop = static_cast<int>(std::lround(m_set->strikeRow * m_scale));

    m_averageCharWidth = Advance('x');
    m_maxCharWidth = Advance(0x01); // the box
    for (int c = 32; c <= 126; ++c)
        m_maxCharWidth = std::max(m_maxCharWidth, Advance(static_cast<unsigned char>(c)));
}

int FontFace::ScaledWidth(const Glyph& glyph) const
{
    return std::max(1, static_cast<int>(std::lround(glyph.width * m_scale)));
}

int FontFace::Advance(unsigned char c) const
{
    return ScaledWidth(m_set->For(c)) + m_boldOffset;
}

int FontFace::Shear(int row) const
{
    // A slope of one pixel in four, pivoting on the baseline.
    int above = m_ascent - 1 - row;
    return above >= 0 ? above / 4 : -((-above + 3) / 4);
}

} // namespace detail

TextMetrics GetTextMetrics(const FontSpec& font)
{
    detail::FontFace face(font);
    TextMetrics metrics;
    metrics.height = face.Height();
    metrics.ascent = face.Ascent();
    metrics.descent = face.Height() - face.Ascent();
    metrics.averageCharWidth = face.AverageCharWidth();
    metrics.maxCharWidth = face.MaxCharWidth();
    return metrics;
}

int TextWidth(const FontSpec& font, std::string_view text)
{
    detail::FontFace face(font);
    int width = 0;
    for (char c : text)
        width += c == '\t' ? face.TabWidth() : face.Advance(static_cast<unsigned char>(c));
    return width;
}

} // namespace gfx
