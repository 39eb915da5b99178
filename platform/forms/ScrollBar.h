// Horizontal and vertical scroll bars with their Change and Scroll events, and the spin button.
#pragma once

#include "platform/forms/Control.h"

namespace forms {

// Base shared by HScrollBar and VScrollBar. They differ only in the vertical flag passed to the
// protected constructor and in their class and window names.
class ScrollBar : public Control {
public:
    bool CanFocus() const override { return true; }
    bool Vertical() const { return m_vertical; }

    int Min() const { return m_min; }
    int Max() const { return m_max; }
    int Value() const { return m_value; }
    void SetMin(int min);
    void SetMax(int max);
    // A new value raises Change; values outside Min..Max are clamped.
    void SetValue(int value);
    int SmallChange() const { return m_smallChange; }
    int LargeChange() const { return m_largeChange; }
    // These setters never store less than 1. SetSmallChange(0) or SetSmallChange(-5) both store 1.
    void SetSmallChange(int change) { m_smallChange = std::max(1, change); }
    void SetLargeChange(int change) { m_largeChange = std::max(1, change); }

    // These callbacks are empty unless the form assigns them. Calling an empty std::function
    // throws bad_function_call, so any code that raises them has to test them first.
    std::function<void()> Change;
    std::function<void()> Scroll;

    // Reports the current value as decimal text; a value of 250 gives "250".
    std::string ValueText() const override { return std::to_string(m_value); }
    bool ApplyProperty(const Property& property) override;

protected:
    // Only derived classes can construct a scroll bar. Orientation is fixed for the object's life,
    // since m_vertical has no setter.
    ScrollBar(std::string className, bool vertical) : Control(std::move(className)), m_vertical(vertical) { }
    // Protected, so only derived code can copy a scroll bar. The copy is member by member, so the
    // Change and Scroll callbacks are copied along with the range and value.
    ScrollBar(const ScrollBar&) = default;
    void PaintControl(gfx::Painter& painter, gfx::Rect client) override;
    void OnMouseDown(int button, int shift, gfx::Point client) override;
    void OnMouseMove(int button, int shift, gfx::Point client) override;
    void OnMouseUp(int button, int shift, gfx::Point client) override;
    bool OnKeyDown(int keyCode, int shift) override;

private:
    int Clamp(int value) const;
    void Step(int delta);

    bool m_vertical;
    int m_min = 0;
    // A new bar covers 0 to 32767, with its value at 0 and both change steps at 1.
    int m_max = 32767;
    int m_value = 0;
    int m_smallChange = 1;
    int m_largeChange = 1;
    bool m_thumbDragging = false;
    int m_dragOffset = 0;
};

class HScrollBar : public ControlOf<HScrollBar, ScrollBar> {
public:
    // false selects the horizontal layout in the shared base.
    HScrollBar() : ControlOf("VB.HScrollBar", false) { }
    std::string Kind() const override { return "HScrollBar"; }

protected:
    std::string WindowClassName() const override { return "TwkHScrollBar"; }
};

class VScrollBar : public ControlOf<VScrollBar, ScrollBar> {
public:
    // true selects the vertical layout in the shared base.
    VScrollBar() : ControlOf("VB.VScrollBar", true) { }
    std::string Kind() const override { return "VScrollBar"; }

protected:
    std::string WindowClassName() const override { return "TwkVScrollBar"; }
};

// Two arrow buttons: a press on one raises SpinUp or SpinDown.
class SpinButton : public ControlOf<SpinButton> {
public:
    SpinButton() : ControlOf("Spin.SpinButton") { }

    std::string Kind() const override { return "SpinButton"; }
    // 0 vertical (up above down), 1 horizontal (down left of up).
    int Orientation() const { return m_orientation; }

    std::function<void()> SpinUp;
    std::function<void()> SpinDown;

    bool ApplyProperty(const Property& property) override;

protected:
    std::string WindowClassName() const override { return "TwkSpinButton"; }
    void PaintControl(gfx::Painter& painter, gfx::Rect client) override;
    void OnMouseDown(int button, int shift, gfx::Point client) override;
    void OnMouseUp(int button, int shift, gfx::Point client) override;

private:
    int m_orientation = 0;
    int m_held = 0; // 1 up, -1 down
};

} // namespace forms
