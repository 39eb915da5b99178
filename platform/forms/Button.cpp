// The command button: pressing, the default and cancel buttons, painting.
#include "platform/forms/Button.h"

#include "platform/forms/Form.h"
#include "platform/forms/FormFile.h"
#include "platform/forms/Look.h"
#include "platform/win/Desktop.h"

namespace forms {

using namespace win;

// Turning Default on clears it from every other command button among the parent's controls and
// repaints them, so at most one shows the default frame; turning it off touches only this button.
void CommandButton::SetDefault(bool on)
{
    if (on)
        for (forms::Control* c : Parent().Controls())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this && b->m_default) {
                b->m_default = false;
                b->Invalidate();
            }
    m_default = on;
    Invalidate();
}

void CommandButton::SetCancel(bool on)
{
    // Only one button among the parent's controls keeps Cancel. No repaint is needed, because
    // painting does not look at the cancel flag.
    if (on)
        for (forms::Control* c : Parent().Controls())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this)
                b->m_cancel = false;
    m_cancel = on;
}

void CommandButton::SetValue(bool on)
{
    // Only true has an effect, and it clicks the button; Value itself always reads false, so
    // nothing is stored.
    if (on)
        Press();
}

void CommandButton::SetPicture(Picture picture)
{
    m_picture = std::move(picture);
    Invalidate();
}

void CommandButton::Press()
{
    // A disabled button raises no Click. Keys, mouse release, the access key and Value all come
    // through here.
    if (!Enabled())
        return;
    FireClick();
}

void CommandButton::OnAccessKey()
{
    SetFocus();
    Press();
}

bool CommandButton::ApplyProperty(const Property& p)
{
    auto truth = [&] { auto n = p.Number(); return n && *n != 0; };
    // Form-file values set the fields directly, so a loaded Default does not clear other buttons
    // the way SetDefault does. A missing or zero number reads as false.
    if (NamesEqual(p.Name(), "Default"))
        m_default = truth();
    else if (NamesEqual(p.Name(), "Cancel"))
        m_cancel = truth();
    else if (NamesEqual(p.Name(), "Style"))
        m_style = static_cast<int>(p.Number().value_or(0));
    else
        return Control::ApplyProperty(p);
    return true;
}

void CommandButton::PaintControl(gfx::Painter& p, gfx::Rect r)
{
    bool pressed = m_showPressed;
    // The default button, or the button with the focus, carries a black frame.
    bool framed = m_default || HasFocus();
    gfx::Rect face = r;
    if (framed) {
        p.SetBrush(std::nullopt);
        p.SetPen({gfx::RGB(0, 0, 0), 1, gfx::PenStyle::Solid});
        p.Rectangle(r);
        // The 1-pixel frame shrinks the face, so a 75x23 client rect at 0,0 gives a face from 1,1
        // to 74,22.
        face = r.Inflate(-1, -1);
    }
    p.FillRect(face, ResolvedBackColor());
    if (pressed) {
        p.SetBrush(std::nullopt);
        p.SetPen({look::Shadow(), 1, gfx::PenStyle::Solid});
        p.Rectangle(face);
    } else {
        p.DrawEdge(face, gfx::Edge::Raised);
    }
    gfx::Rect text = face.Inflate(-4, -4);
    if (pressed)
        text = text.Offset(1, 1);
    if (m_picture && !m_picture->IsNull()) {
        int x = text.left + (text.Width() - m_picture->Width()) / 2;
        // The picture is always centred across. It is centred down only when there is no caption;
        // otherwise it sits at the top with the caption below it, which is why DT_VCENTER is
        // dropped. For example, text 65 wide and a 32-pixel picture give x = left + 16.
        int y = text.top + (m_caption.empty() ? (text.Height() - m_picture->Height()) / 2 : 0);
        p.BitBlt(gfx::Rect::FromSize(x, y, m_picture->Width(), m_picture->Height()), *m_picture, {0, 0});
        text.top = y + m_picture->Height();
    }
    uint32_t flags = gfx::DT_CENTER | gfx::DT_VCENTER | gfx::DT_SINGLELINE;
    if (m_picture && !m_picture->IsNull())
        flags = gfx::DT_CENTER | gfx::DT_SINGLELINE;
    if (IsEffectivelyEnabled()) {
        p.SetBkMode(gfx::BkMode::Transparent);
        p.SetTextColor(ResolvedForeColor());
        p.DrawText(text, m_caption, flags);
    } else {
        look::GreyedText(p, text, m_caption, flags);
    }
    if (HasFocus())
        p.FocusRect(face.Inflate(-3, -3));
}

void CommandButton::OnMouseDown(int button, int, gfx::Point)
{
    if (button != vbLeftButton)
        return;
    m_showPressed = true;
    Invalidate();
}

void CommandButton::OnMouseMove(int, int, gfx::Point client)
{
    // The pressed look follows the pointer only while m_pressed is set, and it repaints only when
    // the pointer crosses the button's edge.
    if (!m_pressed)
        return;
    gfx::Size s = ClientSize();
    bool inside = gfx::Rect::FromSize(0, 0, s.width, s.height).Contains(client);
    if (inside != m_showPressed) {
        m_showPressed = inside;
        Invalidate();
    }
}

void CommandButton::OnMouseUp(int button, int, gfx::Point client)
{
    if (button != vbLeftButton)
        return;
    m_showPressed = false;
    Invalidate();
    // Click happens only on a release inside the client area, so dragging off the button first
    // cancels it.
    gfx::Size s = ClientSize();
    if (gfx::Rect::FromSize(0, 0, s.width, s.height).Contains(client))
        Press();
}

void CommandButton::OnDoubleClick(gfx::Point client)
{
    // A second click on a button is one more click.
    OnMouseUp(vbLeftButton, 0, client);
}

bool CommandButton::OnKeyDown(int keyCode, int)
{
    // Space and Return click the button. Right and Down pass false to MoveFocus, and Left and Up
    // pass true. Returning false leaves other keys to the caller.
    if (keyCode == static_cast<int>(VK_SPACE) || keyCode == static_cast<int>(VK_RETURN)) {
        Press();
        return true;
    }
    if (keyCode == static_cast<int>(VK_RIGHT) || keyCode == static_cast<int>(VK_DOWN)) {
        Parent().MoveFocus(this, false);
        return true;
    }
    if (keyCode == static_cast<int>(VK_LEFT) || keyCode == static_cast<int>(VK_UP)) {
        Parent().MoveFocus(this, true);
        return true;
    }
    return false;
}

} // namespace forms
