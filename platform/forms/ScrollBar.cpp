// Scroll bars and spin buttons: values, arrows, page clicks, thumb dragging and keys.
#include "platform/forms/ScrollBar.h"

#include "platform/forms/FormFile.h"
#include "platform/forms/Look.h"
#include "platform/win/Desktop.h"

#include <algorithm>

namespace forms {

using namespace win;

int ScrollBar::Clamp(int value) const
{
    // The bounds are ordered because Min may exceed Max: with Min 100 and Max 0, a value of 150
    // becomes 100.
    int lo = std::min(m_min, m_max);
    int hi = std::max(m_min, m_max);
    return std::clamp(value, lo, hi);
}

void ScrollBar::SetMin(int min)
{
    m_min = min;
    // Changing a bound pulls the value back into range without raising Change.
    m_value = Clamp(m_value);
    Invalidate();
}

void ScrollBar::SetMax(int max)
{
    m_max = max;
    m_value = Clamp(m_value);
    Invalidate();
}

void ScrollBar::SetValue(int value)
{
    value = Clamp(value);
    // Nothing is raised when the clamped value equals the current one. Setting 150 on a bar
    // already at its Max of 100 fires no Change.
    if (value == m_value)
        return;
    m_value = value;
    Invalidate();
    if (Change)
        Change();
}

// Arrows, page clicks and keys all move through Step. With Min 10 and Max 0, Step(1) from 5 gives
// 4.
void ScrollBar::Step(int delta)
{
    // Min may exceed Max: the bar then counts down from left to right.
    SetValue(m_value + (m_max >= m_min ? delta : -delta));
}

bool ScrollBar::ApplyProperty(const Property& p)
{
    // A property with no number reads as 0.
    auto number = [&] { return static_cast<int>(p.Number().value_or(0)); };
    const std::string& n = p.Name();
    // Min, Max and Value are stored without clamping or Change, so their order in the form file
    // does not matter.
    if (NamesEqual(n, "Min"))
        m_min = number();
    else if (NamesEqual(n, "Max"))
        m_max = number();
    else if (NamesEqual(n, "Value"))
        m_value = number();
    else if (NamesEqual(n, "SmallChange"))
        m_smallChange = std::max(1, number());
    else if (NamesEqual(n, "LargeChange"))
        m_largeChange = std::max(1, number());
    else
        return Control::ApplyProperty(p);
    return true;
}

void ScrollBar::PaintControl(gfx::Painter& p, gfx::Rect r)
{
    look::ScrollBar(p, r, m_vertical, m_min, m_max, m_value, IsEffectivelyEnabled());
    if (HasFocus()) {
        gfx::Rect thumb = look::ScrollThumb(r, m_vertical, m_min, m_max, m_value);
        // No focus rectangle is drawn when there is no thumb; otherwise it is drawn 2 pixels
        // inside the thumb.
        if (!thumb.IsEmpty())
            p.FocusRect(thumb.Inflate(-2, -2));
    }
}

void ScrollBar::OnMouseDown(int button, int, gfx::Point client)
{
    if (button != vbLeftButton)
        return;
    gfx::Size s = ClientSize();
    gfx::Rect r = gfx::Rect::FromSize(0, 0, s.width, s.height);
    int along = m_vertical ? client.y : client.x;
    int length = m_vertical ? s.height : s.width;
    int breadth = m_vertical ? s.width : s.height;
    gfx::Rect thumb = look::ScrollThumb(r, m_vertical, m_min, m_max, m_value);
    // Each arrow occupies a square the size of the bar's breadth at its end. On a horizontal bar
    // 100 wide and 17 high, x below 17 is the left arrow and x from 83 up is the right arrow.
    if (along < breadth) {
        Step(-m_smallChange);
    } else if (along >= length - breadth) {
        Step(m_smallChange);
    } else if (thumb.Contains(client)) {
        m_thumbDragging = true;
        // The pointer's offset within the thumb is kept so that the thumb does not jump when the
        // drag starts.
        m_dragOffset = along - (m_vertical ? thumb.top : thumb.left);
    } else if (along < (m_vertical ? thumb.top : thumb.left)) {
        Step(-m_largeChange);
    } else {
        Step(m_largeChange);
    }
}

void ScrollBar::OnMouseMove(int button, int, gfx::Point client)
{
    // A move counts only during a thumb drag with the left button held; the button argument is a
    // bit mask.
    if (!m_thumbDragging || !(button & vbLeftButton))
        return;
    gfx::Size s = ClientSize();
    int length = m_vertical ? s.height : s.width;
    int breadth = m_vertical ? s.width : s.height;
    gfx::Rect thumb = look::ScrollThumb(gfx::Rect::FromSize(0, 0, s.width, s.height), m_vertical, m_min, m_max, m_value);
    int thumbLength = m_vertical ? thumb.Height() : thumb.Width();
    // The track is how far the thumb's leading edge can travel. Length 100, breadth 17 and a
    // 20-pixel thumb give 46.
    int track = length - 2 * breadth - thumbLength;
    if (track <= 0)
        return;
    int offset = (m_vertical ? client.y : client.x) - m_dragOffset - breadth;
    // The offset maps linearly onto the range: offset 23 of 46 with Min 0 and Max 100 gives 50.
    // The 64-bit product keeps wide ranges from overflowing, and a negative Max minus Min handles
    // bars that count down.
    int value = m_min + static_cast<int>(static_cast<int64_t>(std::clamp(offset, 0, track)) * (m_max - m_min) / track);
    value = Clamp(value);
    // While dragging, the bar raises Scroll rather than Change. Change follows when the button is
    // released.
    if (value != m_value) {
        m_value = value;
        Invalidate();
        if (Scroll)
            Scroll();
    }
}

void ScrollBar::OnMouseUp(int button, int, gfx::Point)
{
    if (button == vbLeftButton && m_thumbDragging) {
        m_thumbDragging = false;
        // Change is raised at the end of every thumb drag, even if the value came back to where it
        // started.
        if (Change)
            Change();
    }
}

bool ScrollBar::OnKeyDown(int keyCode, int)
{
    // Home and End jump to Min and Max; any key not listed returns false.
    switch (static_cast<UINT>(keyCode)) {
    case VK_LEFT:
    case VK_UP:
        Step(-m_smallChange);
        return true;
    case VK_RIGHT:
    case VK_DOWN:
        Step(m_smallChange);
        return true;
    case VK_PRIOR:
        Step(-m_largeChange);
        return true;
    case VK_NEXT:
        Step(m_largeChange);
        return true;
    case VK_HOME:
        SetValue(m_min);
        return true;
    case VK_END:
        SetValue(m_max);
        return true;
    default:
        return false;
    }
}

// ---- SpinButton ----

bool SpinButton::ApplyProperty(const Property& p)
{
    // Orientation 0 splits the button into upper and lower halves; any other value splits it into
    // left and right halves.
    if (NamesEqual(p.Name(), "Orientation"))
        m_orientation = static_cast<int>(p.Number().value_or(0));
    else if (NamesEqual(p.Name(), "Delay") || NamesEqual(p.Name(), "ShadowColor") || NamesEqual(p.Name(), "SpinForeColor")
        || NamesEqual(p.Name(), "BorderThickness") || NamesEqual(p.Name(), "TdThickness") || p.Name().starts_with("_"))
        ;
    else
        return Control::ApplyProperty(p);
    return true;
}

void SpinButton::PaintControl(gfx::Painter& p, gfx::Rect r)
{
    bool enabled = IsEffectivelyEnabled();
    if (m_orientation == 0) {
        // With an odd height, the lower half gets the extra pixel.
        int half = r.Height() / 2;
        look::ArrowButton(p, {r.left, r.top, r.right, r.top + half}, look::Arrow::Up, m_held == 1, enabled);
        look::ArrowButton(p, {r.left, r.top + half, r.right, r.bottom}, look::Arrow::Down, m_held == -1, enabled);
    } else {
        int half = r.Width() / 2;
        look::ArrowButton(p, {r.left, r.top, r.left + half, r.bottom}, look::Arrow::Left, m_held == -1, enabled);
        look::ArrowButton(p, {r.left + half, r.top, r.right, r.bottom}, look::Arrow::Right, m_held == 1, enabled);
    }
}

void SpinButton::OnMouseDown(int button, int, gfx::Point client)
{
    if (button != vbLeftButton)
        return;
    gfx::Size s = ClientSize();
    // Up, or right, is 1. At a height of 20, y 9 holds the up half and y 10 the down half.
    m_held = m_orientation == 0 ? (client.y < s.height / 2 ? 1 : -1) : (client.x >= s.width / 2 ? 1 : -1);
    Invalidate();
    // Each press raises SpinUp or SpinDown once; nothing here repeats while the button is held.
    if (m_held == 1 && SpinUp)
        SpinUp();
    else if (m_held == -1 && SpinDown)
        SpinDown();
}

void SpinButton::OnMouseUp(int, int, gfx::Point)
{
    // Releasing any button, anywhere, clears the held half.
    m_held = 0;
    Invalidate();
}

} // namespace forms
