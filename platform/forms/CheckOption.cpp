// Check boxes and option buttons: values, grouping, keys and painting.
#include "platform/forms/CheckOption.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormFile.h"
#include "platform/forms/Look.h"
#include "platform/win/Desktop.h"

#include <algorithm>

namespace forms {

using namespace win;

namespace {

// The box (or circle) and the caption of a check box or option button.
void PaintCaptioned(gfx::Painter& p, gfx::Rect r, const std::string& caption, int alignment, bool enabled, bool focused,
    gfx::Color back, gfx::Color fore, const std::function<void(gfx::Rect)>& drawBox, bool raisedLook)
{
    p.FillRect(r, back);
    // The 13-pixel box is centred vertically, so a 17-pixel-high rect at top 0 puts it at top 2.
    // Alignment 1 puts it at the right edge with the caption to its left; any other value puts it
    // at the left. There is a 4-pixel gap on either side.
    int boxSize = 13;
    int boxTop = r.top + (r.Height() - boxSize) / 2;
    gfx::Rect box = alignment == 1 ? gfx::Rect::FromSize(r.right - boxSize, boxTop, boxSize, boxSize)
                                   : gfx::Rect::FromSize(r.left, boxTop, boxSize, boxSize);
    drawBox(box);
    gfx::Rect text = alignment == 1 ? gfx::Rect {r.left, r.top, box.left - 4, r.bottom} : gfx::Rect {box.right + 4, r.top, r.right, r.bottom};
    uint32_t flags = gfx::DT_LEFT | gfx::DT_VCENTER | gfx::DT_SINGLELINE;
    if (enabled) {
        p.SetBkMode(gfx::BkMode::Transparent);
        // The raised look first draws the caption in the highlight colour one pixel down and
        // right, then draws the normal caption over it.
        if (raisedLook) {
            gfx::Rect shadow = text.Offset(1, 1);
            p.SetTextColor(look::Highlight());
            p.DrawText(shadow, caption, flags);
        }
        p.SetTextColor(fore);
        p.DrawText(text, caption, flags);
    } else {
        look::GreyedText(p, text, caption, flags);
    }
    if (focused) {
        gfx::Rect calc = text;
        // DT_CALCRECT measures the caption instead of drawing it. The focus frame then hugs the
        // text width, one pixel outside, and is centred on the font height: a 20-pixel rect and a
        // 13-pixel font give top 3.
        p.DrawText(calc, caption, flags | gfx::DT_CALCRECT);
        int height = gfx::GetTextMetrics(p.Font()).height;
        int top = r.top + (r.Height() - height) / 2;
        p.FocusRect(gfx::Rect {text.left - 1, top - 1, text.left + calc.Width() + 1, top + height + 1});
    }
}

} // namespace

// ---- CheckBox ----

void CheckBox::SetValue(int value)
{
    // Out-of-range values are clamped, so 5 becomes 2 and -1 becomes 0. An unchanged value returns
    // early, so Click is raised only on a real change.
    value = std::clamp(value, 0, 2);
    if (value == m_value)
        return;
    m_value = value;
    Invalidate();
    FireClick();
}

void CheckBox::Press()
{
    if (!Enabled())
        return;
    // Toggles to checked only from unchecked; both checked and greyed go to unchecked.
    SetValue(m_value == 0 ? 1 : 0);
}

void CheckBox::OnAccessKey()
{
    SetFocus();
    Press();
}

bool CheckBox::ApplyProperty(const Property& p)
{
    // Loading stores Value without Click or repaint, clamped to 0..2 like SetValue.
    if (NamesEqual(p.Name(), "Value"))
        m_value = std::clamp(static_cast<int>(p.Number().value_or(0)), 0, 2);
    else if (NamesEqual(p.Name(), "Alignment"))
        m_alignment = static_cast<int>(p.Number().value_or(0));
    else
        return Control::ApplyProperty(p);
    return true;
}

void CheckBox::PaintControl(gfx::Painter& p, gfx::Rect r)
{
    bool enabled = IsEffectivelyEnabled();
    // Kind() selects the raised caption, so CheckBox3D, which overrides Kind, shares this
    // painting.
    PaintCaptioned(p, r, m_caption, m_alignment, enabled, HasFocus(), ResolvedBackColor(), ResolvedForeColor(),
        [&](gfx::Rect box) { look::CheckBox(p, box, m_value, enabled); }, Kind() == "CheckBox3D");
}

void CheckBox::OnMouseUp(int button, int, gfx::Point client)
{
    gfx::Size s = ClientSize();
    // Toggles only on a left-button release inside the client area. A double click comes through
    // here too and toggles again.
    if (button == vbLeftButton && gfx::Rect::FromSize(0, 0, s.width, s.height).Contains(client))
        Press();
}

void CheckBox::OnDoubleClick(gfx::Point client) { OnMouseUp(vbLeftButton, 0, client); }

bool CheckBox::OnKeyDown(int keyCode, int)
{
    if (keyCode == static_cast<int>(VK_SPACE)) {
        Press();
        return true;
    }
    return false;
}

// ---- OptionButton ----

void OptionButton::SetValue(bool value)
{
    // Clearing touches only this button and raises no Click.
    if (!value) {
        if (m_value) {
            m_value = false;
            Invalidate();
        }
        return;
    }
    // The other options of the same container (or of the same foreign parent) are cleared.
    for (forms::Control* c : Parent().Controls()) {
        auto* other = dynamic_cast<OptionButton*>(c);
        // Skips non-options, this one, options of another Container and options already clear. The
        // next check also keeps apart options whose windows have different native parents.
        if (!other || other == this || other->Container() != Container() || !other->m_value)
            continue;
        if (other->HasWindow() && HasWindow() && Desk().GetParent(other->hWnd()) != Desk().GetParent(hWnd()))
            continue;
        other->m_value = false;
        other->Invalidate();
    }
    // Unlike CheckBox, Click is raised even when this option was already set.
    m_value = true;
    Invalidate();
    FireClick();
}

void OptionButton::Press()
{
    if (!Enabled())
        return;
    SetValue(true);
}

void OptionButton::OnAccessKey()
{
    SetFocus();
    Press();
}

bool OptionButton::ApplyProperty(const Property& p)
{
    if (NamesEqual(p.Name(), "Value")) {
        auto n = p.Number();
        m_value = n && *n != 0;
    } else if (NamesEqual(p.Name(), "Alignment")) {
        m_alignment = static_cast<int>(p.Number().value_or(0));
    } else {
        return Control::ApplyProperty(p);
    }
    return true;
}

void OptionButton::PaintControl(gfx::Painter& p, gfx::Rect r)
{
    bool enabled = IsEffectivelyEnabled();
    PaintCaptioned(p, r, m_caption, m_alignment, enabled, HasFocus(), ResolvedBackColor(), ResolvedForeColor(),
        [&](gfx::Rect box) { look::OptionCircle(p, gfx::Rect::FromSize(box.left, box.top, 12, 12), m_value, enabled); },
        Kind() == "OptionButton3D");
}

void OptionButton::OnMouseUp(int button, int, gfx::Point client)
{
    gfx::Size s = ClientSize();
    if (button == vbLeftButton && gfx::Rect::FromSize(0, 0, s.width, s.height).Contains(client))
        Press();
}

void OptionButton::OnFocusChanged(bool focused)
{
    // Moving onto an option button with the keyboard chooses it.
    if (focused && !m_pressed && !m_value && Desk().GetKeyState(VK_LBUTTON) >= 0 && Desk().GetKeyState(VK_MENU) >= 0)
        SetValue(true);
}

bool OptionButton::OnKeyDown(int keyCode, int)
{
    if (keyCode == static_cast<int>(VK_SPACE)) {
        Press();
        return true;
    }
    bool next = keyCode == static_cast<int>(VK_DOWN) || keyCode == static_cast<int>(VK_RIGHT);
    bool previous = keyCode == static_cast<int>(VK_UP) || keyCode == static_cast<int>(VK_LEFT);
    if (!next && !previous)
        return false;
    // Arrow keys move within the group, in tab order.
    std::vector<OptionButton*> group;
    // Only visible, enabled options with windows take part, so the arrows skip hidden or disabled
    // ones.
    for (forms::Control* c : Parent().Controls())
        if (auto* o = dynamic_cast<OptionButton*>(c); o && o->Container() == Container() && o->HasWindow()
            && Desk().IsWindowVisible(o->hWnd()) && Desk().IsWindowEnabled(o->hWnd()))
            group.push_back(o);
    // std::sort is not stable, so options with equal TabIndex may come in any order.
    std::sort(group.begin(), group.end(), [](auto* a, auto* b) { return a->TabIndex() < b->TabIndex(); });
    auto at = std::find(group.begin(), group.end(), this);
    // A lone option, or one outside the group, still consumes the key but moves nowhere.
    if (at == group.end() || group.size() < 2)
        return true;
    size_t i = static_cast<size_t>(at - group.begin());
    // Indexes wrap: with three options, Down from index 2 goes to 0, and Up from 0 goes to (0 + 3
    // - 1) % 3 = 2. Adding the size first keeps the unsigned index from dropping below zero.
    size_t to = next ? (i + 1) % group.size() : (i + group.size() - 1) % group.size();
    group[to]->SetFocus();
    group[to]->SetValue(true);
    return true;
}

} // namespace forms
