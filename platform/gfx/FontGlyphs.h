// The glyph tables behind the built-in font (private to the library).
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace gfx::detail {

struct Glyph {
    int width = 0; // advance in design pixels, the spacing column included
    int top = 0;   // cell row of the first stored row
    std::vector<std::string_view> rows;

    bool Ink(int x, int y) const
    {
        int row = y - top;
        if (row < 0 || row >= static_cast<int>(rows.size()) || x < 0 || x >= static_cast<int>(rows[row].size()))
            return false;
        return rows[row][x] == '#';
    }
};

struct GlyphSet {
    int cellHeight = 0;
    int ascent = 0;
    int designPixels = 0; // the em size in pixels the glyphs were drawn for
    int underlineRow = 0;
    int strikeRow = 0;
    std::array<Glyph, 95> printable; // characters 32 to 126
    Glyph box;                       // any character the font has no glyph for

    // The glyph for a byte of Windows-1252 text: accented letters fall back to their base letter.
    const Glyph& For(unsigned char c) const;
};

const GlyphSet& SansGlyphs();
const GlyphSet& SmallGlyphs();

} // namespace gfx::detail
