// A font description resolved onto the built-in glyphs at its pixel size (private to the
// library): what Painter draws with and what the metrics functions measure.
#pragma once

#include "platform/gfx/Font.h"
#include "platform/gfx/FontGlyphs.h"

namespace gfx::detail {

class FontFace {
public:
    explicit FontFace(const FontSpec& font);

    int Height() const { return m_height; }
    int Ascent() const { return m_ascent; }
    int AverageCharWidth() const { return m_averageCharWidth; }
    int MaxCharWidth() const { return m_maxCharWidth; }
    int TabWidth() const { return 8 * m_averageCharWidth; }
    int Advance(unsigned char c) const;

    bool Underline() const { return m_underline; }
    bool StrikeThrough() const { return m_strikeThrough; }
    int UnderlineTop() const { return m_underlineTop; }
    int StrikeTop() const { return m_strikeTop; }
    int LineThickness() const { return m_lineThickness; }

    // Calls plot(x, y) for every ink pixel of c drawn with its cell's top-left corner at (x, y).
    // A pixel may be reported twice (bold draws the glyph twice).
    template<typename Plot>
    void DrawGlyph(unsigned char c, int x, int y, Plot&& plot) const
    {
        const Glyph& glyph = m_set->For(c);
        int scaledWidth = ScaledWidth(glyph);
        for (int row = 0; row < m_height; ++row) {
            int designRow = row * m_set->cellHeight / m_height;
            int shear = m_italic ? Shear(row) : 0;
            for (int col = 0; col < scaledWidth; ++col) {
                int designCol = col * glyph.width / scaledWidth;
                if (!glyph.Ink(designCol, designRow))
                    continue;
                plot(x + col + shear, y + row);
                if (m_boldOffset)
                    plot(x + col + shear + m_boldOffset, y + row);
            }
        }
    }

private:
    int ScaledWidth(const Glyph& glyph) const;
    int Shear(int row) const;

    const GlyphSet* m_set = nullptr;
    double m_scale = 1.0;
    int m_height = 0;
    int m_ascent = 0;
    int m_averageCharWidth = 0;
    int m_maxCharWidth = 0;
    int m_boldOffset = 0;
    bool m_italic = false;
    bool m_underline = false;
    bool m_strikeThrough = false;
    int m_underlineTop = 0;
    int m_strikeTop = 0;
    int m_lineThickness = 1;
};

} // namespace gfx::detail
