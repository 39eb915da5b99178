// Device contexts: drawing into a window's picture or straight onto the screen through a
// gfx::Painter, and the BeginPaint/EndPaint bracket of WM_PAINT.
#pragma once

#include "platform/gfx/Painter.h"
#include "platform/win/Types.h"

#include <memory>
#include <optional>

namespace win {

class Desktop;
class Window;

// A device context for a window's client area, its whole window, or the screen. Drawing shows on
// the screen at the next composition; drawing onto the screen itself shows at once and stays
// until something is painted over it. Holding one past its window's destruction is harmless: the
// drawing goes nowhere.
class DC {
public:
    DC() = default;
    DC(DC&&) noexcept = default;
    DC& operator=(DC&&) noexcept = default;
    ~DC();

    bool IsValid() const { return m_painter.has_value(); }
    HWND Window() const { return m_hwnd; }
    bool IsScreen() const { return m_screen; }
    gfx::Painter& Painter();
    // The area that can be drawn on, in the context's own coordinates.
    Rect Bounds() const { return m_bounds; }

private:
    friend class Desktop;
    friend class PaintContext;
    Desktop* m_desktop = nullptr;
    HWND m_hwnd = 0;
    bool m_screen = false;
    std::shared_ptr<gfx::Bitmap> m_surface;
    std::optional<gfx::Painter> m_painter;
    Rect m_bounds;
};

// BeginPaint and EndPaint for WM_PAINT: erases the background when asked (WM_ERASEBKGND),
// validates the update area and clips drawing to it.
class PaintContext {
public:
    explicit PaintContext(Window& window);
    PaintContext(Desktop& desktop, HWND hwnd);
    ~PaintContext();
    PaintContext(const PaintContext&) = delete;
    PaintContext& operator=(const PaintContext&) = delete;

    gfx::Painter& Painter() { return m_dc.Painter(); }
    DC& Dc() { return m_dc; }
    Rect PaintRect() const { return m_paintRect; } // client coordinates
    bool Erased() const { return m_erased; }

private:
    DC m_dc;
    Rect m_paintRect;
    bool m_erased = false;
};

} // namespace win
