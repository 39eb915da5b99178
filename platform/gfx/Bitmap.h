// A picture in memory: the screen's framebuffer, a window's persistent picture, a captured area.
#pragma once

#include "platform/gfx/Geometry.h"

#include <expected>
#include <string>
#include <vector>

namespace gfx {

class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color fill = RGB(0, 0, 0));

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Rect Bounds() const { return {0, 0, m_width, m_height}; }
    bool IsNull() const { return m_width == 0 || m_height == 0; }

    // Out-of-range reads give black and out-of-range writes are ignored, so clipping bugs never
    // crash the desktop.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    Color* Row(int y) { return m_pixels.data() + static_cast<size_t>(y) * m_width; }
    const Color* Row(int y) const { return m_pixels.data() + static_cast<size_t>(y) * m_width; }

    friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Color> m_pixels;
};

} // namespace gfx
