// The inverted screen frame and the screen copies of the picture tools.
#include "server/picture/ScreenFrame.h"

#include "platform/win/Desktop.h"

#include <algorithm>

namespace server::picture {

namespace {

// The thickness of the frame's border across and down, in pixels, as passed to FrameInvert.
constexpr int FrameWidth = 2;
constexpr int FrameHeight = 2;

} // namespace

// The old frame must be erased first. Its pixels come back only by inverting the same rectangle
// with the same keepClear again, and that is only possible while m_rect still holds it.
void ScreenFrame::Draw(win::Rect r, win::Rect keepClear)
{
    if (m_rect)
        Erase();
    Invert(r, keepClear);
    m_rect = r;
    // keepClear is stored with r so that Erase leaves out the same window. A different clear area
    // would invert other pixels and leave marks on the screen.
    m_keepClear = keepClear;
}

void ScreenFrame::Erase()
{
    if (!m_rect)
        return;
    Invert(*m_rect, m_keepClear);
    m_rect.reset();
}

// Paints on the whole screen's device context (window 0). If no context can be had, nothing is
// drawn, yet Draw still records the frame as drawn.
void ScreenFrame::Invert(win::Rect r, win::Rect keepClear)
{
    win::DC dc = m_desktop.GetDC(0);
    if (!dc.IsValid())
        return;
    gfx::Painter& painter = dc.Painter();
    win::Rect screen = dc.Bounds();
    // A clear window that does not meet r grown by one pixel cannot cover any of the frame, so the
    // whole frame is inverted in one pass.
    if (keepClear.IsEmpty() || keepClear.Intersect(r.Inflate(1, 1)).IsEmpty()) {
        painter.FrameInvert(r, FrameWidth, FrameHeight);
        return;
    }
    // The screen outside the window that stays clear, as four bands that do not overlap, so that
    // every pixel of the frame is inverted once.
    win::Rect k = keepClear.Intersect(screen);
    const win::Rect bands[] = {
        {screen.left, screen.top, screen.right, k.top},
        {screen.left, k.bottom, screen.right, screen.bottom},
        {screen.left, k.top, k.left, k.bottom},
        {k.right, k.top, screen.right, k.bottom},
    };
    for (const win::Rect& band : bands) {
        if (band.IsEmpty())
            continue;
        gfx::Painter clipped(painter.Target(), {0, 0}, band);
        clipped.FrameInvert(r, FrameWidth, FrameHeight);
    }
}

// A zero or negative width or height gives a null bitmap, which is returned without touching the
// screen.
gfx::Bitmap CopyScreen(win::Desktop& desktop, win::Rect r)
{
    gfx::Bitmap copy(std::max(0, r.Width()), std::max(0, r.Height()));
    if (copy.IsNull())
        return copy;
    win::DC dc = desktop.GetDC(0);
    gfx::Painter painter(copy);
    painter.BitBlt(copy.Bounds(), dc.Painter().Target(), {r.left, r.top});
    return copy;
}

void StretchScreen(win::Desktop& desktop, gfx::Painter& painter, win::Point source, int width, int height, int n)
{
    // Nothing is drawn for an empty source area or for a factor below 1.
    if (width <= 0 || height <= 0 || n <= 0)
        return;
    win::DC dc = desktop.GetDC(0);
    painter.StretchBlt(gfx::Rect::FromSize(0, 0, width * n, height * n), dc.Painter().Target(),
        gfx::Rect::FromSize(source.x, source.y, width, height));
}

} // namespace server::picture
