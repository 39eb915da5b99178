// What the two picture tools do on the screen itself: the inverted frame around the area they
// show or take, and copies of screen areas, plain or enlarged.
#pragma once

#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Painter.h"
#include "platform/win/Types.h"

#include <optional>

namespace win {
class Desktop;
}

namespace server::picture {

// An inverted 2 x 2-pixel border drawn straight onto the screen inside a rectangle. Drawing the
// same frame a second time restores the pixels, so the frame remembers where it was drawn and
// which window it kept clear, and Erase draws exactly that again.
class ScreenFrame {
public:
    explicit ScreenFrame(win::Desktop& desktop) : m_desktop(desktop) { }

    bool IsDrawn() const { return m_rect.has_value(); }
    std::optional<win::Rect> Drawn() const { return m_rect; }
    // Draws the frame around r, leaving the screen rectangle `keepClear` untouched (empty: the
    // frame goes over every window). A frame drawn already is erased first.
    void Draw(win::Rect r, win::Rect keepClear = {});
    void Erase();

private:
    void Invert(win::Rect r, win::Rect keepClear);

    win::Desktop& m_desktop;
    std::optional<win::Rect> m_rect;
    win::Rect m_keepClear;
};

// The screen area r at its real size; parts of r off the screen come out black, as a copy from
// the screen gives them.
gfx::Bitmap CopyScreen(win::Desktop& desktop, win::Rect r);

// Enlarges the screen area of width x height pixels at `source` n times onto the painter at
// (0, 0). The destination is width·n by height·n, but the painter clips it to its own target, so
// only the pixels that show are ever computed.
void StretchScreen(win::Desktop& desktop, gfx::Painter& painter, win::Point source, int width, int height, int n);

} // namespace server::picture
