// The small pale-yellow box that shows a button's tip next to the cursor: a title-less pop-up
// window as wide as its text, painted by the server itself.
#pragma once

#include "platform/gfx/Font.h"
#include "platform/gfx/Painter.h"
#include "platform/win/Types.h"
#include "server/toolbar/Buttons.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace win {
class DC;
class Desktop;
} // namespace win

namespace server::toolbar {

// The tip's face: the system's small dialog font on pale yellow, framed in black.
inline const gfx::FontSpec TooltipFont {"MS Sans Serif", 8};
inline constexpr gfx::Color TooltipBrush = gfx::RGB(255, 255, 192);
inline constexpr gfx::Pen TooltipPen {gfx::RGB(0, 0, 0), 1, gfx::PenStyle::Solid};
// How far below the cursor the box opens, in pixels (above it, when it does not fit below).
inline constexpr int TooltipCursorGap = 20;

class TooltipWindow {
public:
    // Makes the window hidden, at pixel (10, 100), 30 x 10, on the calling thread.
    explicit TooltipWindow(win::Desktop& desktop);
    ~TooltipWindow();
    TooltipWindow(const TooltipWindow&) = delete;
    TooltipWindow& operator=(const TooltipWindow&) = delete;

    // The text shown. Setting it sizes the window to the text and paints it.
    const std::string& tip() const { return m_tip; }
    void SetTip(std::string_view text);

    // Lengths in twips. The size follows the text: writing it changes nothing.
    int32_t Width() const;
    void SetWidth(int32_t) { }
    int32_t Height() const;
    void SetHeight(int32_t) { }
    // Moving keeps the size and does not repaint.
    int32_t Left() const;
    void SetLeft(int32_t twips);
    int32_t Top() const;
    void SetTop(int32_t twips);

    // Puts the window below and right of the cursor, or left of it and above it where the screen
    // ends, keeping its size.
    void PositionToCursor();
    win::HWND hwnd() const { return m_hwnd; }
    void Hide();
    void Zorder() { }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }

    // Sizes the window to " " + text + " " (the stored tip when vsText is empty) and paints it:
    // into vvDC when given, else into the window. vvNoDraw has no effect.
    void DrawText(std::string_view vsText, const OptionalArg& vvNoDraw = {}, win::DC* vvDC = nullptr);

private:
    win::Desktop& m_desktop;
    win::HWND m_hwnd = 0;
    std::string m_tip;
    std::string m_tag;
    // A paint that resizes the window must not be painted again from inside itself.
    bool m_drawing = false;
};

} // namespace server::toolbar
