// Pixel storage for the screen and every in-memory picture.
#include "platform/gfx/Bitmap.h"

namespace gfx {

// A non-positive width or height makes both sides zero, so the picture is null and owns no pixels.
Bitmap::Bitmap(int width, int height, Color fill)
    : m_width(width > 0 && height > 0 ? width : 0)
    , m_height(width > 0 && height > 0 ? height : 0)
    , m_pixels(static_cast<size_t>(m_width) * m_height, fill & 0xFFFFFF)
{
}

Color Bitmap::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return RGB(0, 0, 0);
    return m_pixels[static_cast<size_t>(y) * m_width + x];
}

void Bitmap::SetPixel(int x, int y, Color c)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    // Only the low 24 bits are kept, as the constructor does for its fill colour.
    m_pixels[static_cast<size_t>(y) * m_width + x] = c & 0xFFFFFF;
}

} // namespace gfx
