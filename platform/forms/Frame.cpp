// Frames and 3D panels.
#include "platform/forms/Frame.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormFile.h"
#include "platform/forms/Look.h"
#include "platform/gfx/SystemColors.h"
#include "platform/win/Desktop.h"

#include <algorithm>

namespace forms {

// The access key does not focus the frame itself; it asks the parent form to move the focus on
// from this control, the same call a label makes for its access key.
void Frame::OnAccessKey() { Parent().MoveFocus(this, false); }

// Returns true when the frame consumed the property and otherwise returns whatever the base
// control's ApplyProperty returns. A BorderStyle without a readable number counts as 1, the
// bordered frame. ClipControls, ShadowStyle and Font3D are accepted and dropped, so they never
// reach the base class.
bool Frame::ApplyProperty(const Property& p)
{
    if (NamesEqual(p.Name(), "BorderStyle"))
        m_borderStyle = static_cast<int>(p.Number().value_or(1));
    else if (NamesEqual(p.Name(), "ClipControls") || NamesEqual(p.Name(), "ShadowStyle") || NamesEqual(p.Name(), "Font3D"))
        ;
    else
        return Control::ApplyProperty(p);
    return true;
}

void Frame::PaintControl(gfx::Painter& p, gfx::Rect r)
{
    // BorderStyle 0 paints only the background, with no edge and no caption.
    if (m_borderStyle == 0) {
        p.FillRect(r, ResolvedBackColor());
        return;
    }
    // The group-box look draws the edge and the caption over the back colour, and is told whether
    // the frame is effectively enabled so it can grey the caption.
    look::GroupBox(p, r, m_caption, ResolvedBackColor(), IsEffectivelyEnabled());
}

// ---- Panel3D ----

Panel3D::Panel3D()
    : ControlOf("Ctl3D.Panel")
{
    // A panel never takes the focus through the Tab key.
    m_tabStop = false;
}

void Panel3D::SetBevelOuter(int bevel)
{
    // Out-of-range values are pinned to the nearest end: SetBevelOuter(5) stores 2 (inset) and
    // SetBevelOuter(-1) stores 0 (none).
    m_bevelOuter = std::clamp(bevel, 0, 2);
    Invalidate();
}

void Panel3D::SetBevelInner(int bevel)
{
    m_bevelInner = std::clamp(bevel, 0, 2);
    Invalidate();
}

void Panel3D::SetAlignment(int alignment)
{
    // The nine placements 0 to 8 are split into a horizontal and a vertical part in PaintControl.
    m_alignment = std::clamp(alignment, 0, 8);
    Invalidate();
}

void Panel3D::SetAlign(int align)
{
    m_align = std::clamp(align, 0, 4);
    // Changing Align moves the panel at once, instead of only repainting it.
    ApplyAlign();
}

void Panel3D::SetFloodPercent(int percent)
{
    m_floodPercent = std::clamp(percent, 0, 100);
    Invalidate();
}

// An Align read from the form file is stored before any window exists, so it takes effect here,
// once the panel has a window and a container to measure.
void Panel3D::OnWindowCreated() { ApplyAlign(); }

void Panel3D::ApplyAlign()
{
    if (m_align == 0 || !HasWindow())
        return;
    // An aligned panel spans its container's side, keeping its own height (or width).
    gfx::Rect parent;
    // The container's client size comes in pixels and MoveTwips wants twips. At 15 twips per
    // pixel, a 400 by 300 pixel container gives w = 6000 and h = 4500.
    Desk().GetClientRect(Desk().GetParent(hWnd()), parent);
    double w = parent.Width() * double(TwipsPerPixel);
    double h = parent.Height() * double(TwipsPerPixel);
    switch (m_align) {
    case 1:
        MoveTwips(0, 0, w, HeightTwips());
        break;
    case 2:
        // Bottom alignment puts the panel's top at the container height minus its own height: 4500
        // - 600 = 3900 for a panel 600 twips high.
        MoveTwips(0, h - HeightTwips(), w, HeightTwips());
        break;
    case 3:
        MoveTwips(0, 0, WidthTwips(), h);
        break;
    case 4:
        // Right alignment puts the panel's left edge at the container width minus its own width,
        // and the panel takes the full container height.
        MoveTwips(w - WidthTwips(), 0, WidthTwips(), h);
        break;
    default:
        break;
    }
}

bool Panel3D::ApplyProperty(const Property& p)
{
    // A missing or non-numeric value reads as 0. File values are stored here as read, without the
    // clamping the setters apply.
    auto number = [&] { return static_cast<int>(p.Number().value_or(0)); };
    const std::string& n = p.Name();
    if (NamesEqual(n, "BevelOuter"))
        m_bevelOuter = number();
    else if (NamesEqual(n, "BevelInner"))
        m_bevelInner = number();
    else if (NamesEqual(n, "BevelWidth"))
        m_bevelWidth = number();
    else if (NamesEqual(n, "BorderWidth"))
        m_borderWidth = number();
    else if (NamesEqual(n, "Alignment"))
        m_alignment = number();
    else if (NamesEqual(n, "Align"))
        m_align = number();
    else if (NamesEqual(n, "FloodType"))
        m_floodType = number();
    else if (NamesEqual(n, "FloodPercent"))
        m_floodPercent = number();
    else if (NamesEqual(n, "FloodColor"))
        m_floodColor = static_cast<uint32_t>(static_cast<int64_t>(p.Number().value_or(0)));
    else if (NamesEqual(n, "Font3D") || NamesEqual(n, "ShadowColor") || NamesEqual(n, "RoundedCorners") || NamesEqual(n, "Outline"))
        ;
    else
        return Control::ApplyProperty(p);
    return true;
}

void Panel3D::PaintControl(gfx::Painter& p, gfx::Rect r)
{
    // The background is filled first, and the bevels are drawn over its edge.
    p.FillRect(r, ResolvedBackColor());
    gfx::Rect inner = r;
    // Each pass draws a one-pixel frame and then shrinks `inner` by a pixel on every side, so
    // BevelWidth passes give a bevel that many pixels thick. Kind 1 (raised) is light at the top
    // left and dark at the bottom right; any other kind swaps the two.
    auto bevel = [&](int kind) {
        for (int i = 0; i < m_bevelWidth; ++i) {
            gfx::Color topLeft = kind == 1 ? look::Highlight() : look::Shadow();
            gfx::Color bottomRight = kind == 1 ? look::Shadow() : look::Highlight();
            p.FillRect({inner.left, inner.top, inner.right, inner.top + 1}, topLeft);
            p.FillRect({inner.left, inner.top, inner.left + 1, inner.bottom}, topLeft);
            p.FillRect({inner.left, inner.bottom - 1, inner.right, inner.bottom}, bottomRight);
            p.FillRect({inner.right - 1, inner.top, inner.right, inner.bottom}, bottomRight);
            inner = inner.Inflate(-1, -1);
        }
    };
    if (m_bevelOuter)
        bevel(m_bevelOuter);
    if (m_bevelInner) {
        // BorderWidth only separates the two bevels; without an inner bevel it is not applied. For
        // a 100x40 client with bevel width 1 and border width 3, the area shrinks to 98x38, then
        // to 92x32, then to 90x30 at (5,5).
        inner = inner.Inflate(-m_borderWidth, -m_borderWidth);
        bevel(m_bevelInner);
    }
    // Any nonzero FloodType fills from the left. With an inner width of 90 and FloodPercent 40,
    // the flood is 90 * 40 / 100 = 36 pixels wide.
    if (m_floodType != 0 && m_floodPercent > 0) {
        gfx::Rect flood = inner;
        flood.right = flood.left + flood.Width() * m_floodPercent / 100;
        p.FillRect(flood, gfx::ResolveColor(m_floodColor));
    }
    if (m_caption.empty())
        return;
    // With the default 7, across = 2 (centred) and down = 1 (vertically centred). With 4, the
    // caption sits on the right, in the middle.
    int across = m_alignment / 3;
    int down = m_alignment % 3;
    uint32_t flags = gfx::DT_SINGLELINE;
    flags |= across == 0 ? gfx::DT_LEFT : across == 1 ? gfx::DT_RIGHT : gfx::DT_CENTER;
    flags |= down == 0 ? 0u : down == 1 ? uint32_t(gfx::DT_VCENTER) : uint32_t(gfx::DT_BOTTOM);
    // The caption keeps 2 pixels clear of the bevels at each side.
    gfx::Rect text = inner.Inflate(-2, 0);
    if (IsEffectivelyEnabled()) {
        p.SetBkMode(gfx::BkMode::Transparent);
        p.SetTextColor(ResolvedForeColor());
        p.DrawText(text, m_caption, flags);
    } else {
        look::GreyedText(p, text, m_caption, flags);
    }
}

} // namespace forms
