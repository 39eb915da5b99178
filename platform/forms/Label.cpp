// The label: text layout, transparent and opaque backs, auto-size and its access key.
#include "platform/forms/Label.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormFile.h"
#include "platform/forms/Look.h"

#include <algorithm>

namespace forms {

Label::Label()
    : ControlOf("VB.Label")
{
    // A label never takes the focus through the Tab key; its access key hands the focus on
    // instead.
    m_tabStop = false;
}

void Label::SetAutoSize(bool on)
{
    m_autoSize = on;
    // Turning AutoSize on resizes the label at once. FitToText does nothing while AutoSize is off.
    FitToText();
}

void Label::SetAlignment(int alignment)
{
    m_alignment = std::clamp(alignment, 0, 2);
    Invalidate();
}

void Label::SetBackStyle(int style)
{
    m_backStyle = style ? 1 : 0;
    Invalidate();
}

// Wrapping changes the measured size, so the label is refitted. It is repainted as well, because
// the refit does nothing when AutoSize is off.
void Label::SetWordWrap(bool on)
{
    m_wordWrap = on;
    FitToText();
    Invalidate();
}

void Label::SetBorderStyle(int style)
{
    m_borderStyle = style ? 1 : 0;
    Invalidate();
}

void Label::OnAccessKey() { Parent().MoveFocus(this, false); }

void Label::OnCaptionChanged() { FitToText(); }

void Label::FitToText()
{
    if (!m_autoSize)
        return;
    // DT_CALCRECT only measures the text, so a 1x1 scratch bitmap is enough to hold the font.
    gfx::Bitmap scratch(1, 1);
    gfx::Painter p(scratch);
    p.SetFont(m_font);
    int width = RoundEven(WidthTwips() / TwipsPerPixel);
    // With word wrap, the current width is kept and only the height is measured. Without it, the
    // 10000-pixel bounds let each line run its full length.
    gfx::Rect r = gfx::Rect::FromSize(0, 0, m_wordWrap ? width : 10000, 10000);
    uint32_t flags = gfx::DT_CALCRECT | (m_wordWrap ? uint32_t(gfx::DT_WORDBREAK) : 0u) | (m_useMnemonic ? 0u : uint32_t(gfx::DT_NOPREFIX));
    // An empty caption is measured as a space, so the label keeps one line's height.
    p.DrawText(r, m_caption.empty() ? " " : m_caption, flags);
    // A border adds 4 pixels, matching the 2-pixel inset PaintControl uses. A 50x13 text becomes
    // 54x17 pixels. With word wrap, the width stays as it was and gets no border added.
    int border = m_borderStyle ? 4 : 0;
    double w = (m_wordWrap ? width : r.Width() + border) * double(TwipsPerPixel);
    double h = (r.Height() + border) * double(TwipsPerPixel);
    MoveTwips(LeftTwips(), TopTwips(), w, h);
}

bool Label::ApplyProperty(const Property& p)
{
    auto number = [&] { return static_cast<int>(p.Number().value_or(0)); };
    if (NamesEqual(p.Name(), "AutoSize"))
        m_autoSize = number() != 0;
    else if (NamesEqual(p.Name(), "Alignment"))
        m_alignment = number();
    else if (NamesEqual(p.Name(), "BackStyle"))
        m_backStyle = number();
    else if (NamesEqual(p.Name(), "WordWrap"))
        m_wordWrap = number() != 0;
    else if (NamesEqual(p.Name(), "BorderStyle"))
        m_borderStyle = number();
    else if (NamesEqual(p.Name(), "UseMnemonic"))
        m_useMnemonic = number() != 0;
    else
        return Control::ApplyProperty(p);
    return true;
}

void Label::PaintControl(gfx::Painter& p, gfx::Rect r)
{
    // A transparent label (BackStyle 0) paints the container's back colour behind its text.
    p.FillRect(r, m_backStyle ? ResolvedBackColor() : ContainerBackColor());
    gfx::Rect text = r;
    if (m_borderStyle) {
        p.DrawEdge(r, gfx::Edge::Sunken);
        text = r.Inflate(-2, -2);
    }
    // Alignment 1 aligns the text right, 2 centres it, and any other value aligns it left.
    uint32_t flags = m_alignment == 1 ? gfx::DT_RIGHT : m_alignment == 2 ? gfx::DT_CENTER : gfx::DT_LEFT;
    flags |= gfx::DT_WORDBREAK | gfx::DT_EXPANDTABS;
    if (!m_useMnemonic)
        flags |= gfx::DT_NOPREFIX;
    if (IsEffectivelyEnabled()) {
        p.SetBkMode(gfx::BkMode::Transparent);
        p.SetTextColor(ResolvedForeColor());
        p.DrawText(text, m_caption, flags);
    } else {
        look::GreyedText(p, text, m_caption, flags);
    }
}

} // namespace forms
