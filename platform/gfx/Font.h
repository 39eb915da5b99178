// The built-in bitmap font with real text metrics; the system's face names and point sizes map
// onto it.
#pragma once

#include <string>
#include <string_view>

namespace gfx {

struct FontSpec {
    std::string name = "MS Sans Serif";
    double size = 8.25; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeThrough = false;
    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

struct TextMetrics {
    int height = 0;  // cell height in pixels (ascent + descent)
    int ascent = 0;
    int descent = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
};

// The pixel size of a point size on the 96-dpi screen, rounded to the nearest pixel.
int PointsToPixels(double points);

// Metrics of a font as drawn on the 96-dpi screen.
TextMetrics GetTextMetrics(const FontSpec& font);
// Width in pixels of a single line of text in the font (tabs count as eight average characters).
int TextWidth(const FontSpec& font, std::string_view text);

} // namespace gfx
