// The start-up form, the wait window and the hint box.
#include "server/core/ServerForms.h"

#include "platform/forms/Embedded.h"
#include "platform/forms/Label.h"
#include "platform/forms/Program.h"
#include "platform/forms/Timer.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"
#include "server/core/Helpers.h"

namespace server {

namespace {

// The layouts are built into the program; a missing one leaves an empty form rather than none.
std::string_view Layout(std::string_view name)
{
    return forms::EmbeddedFormText(name).value_or(std::string_view("VERSION 4.00\r\n"));
}

} // namespace

void CenterForm(forms::Form& form)
{
    forms::Screen& screen = form.GetProgram().GetScreen();
    form.Move(CenteredPosition(screen.Width(), form.Width()), CenteredPosition(screen.Height(), form.Height()));
}

void EnableTabControls(forms::Form& form, int tab)
{
    for (forms::Control* control : form.Controls())
        if (!control->Tag().empty())
            control->SetEnabled(vb::Val(control->Tag()) == tab);
}

StartupForm::StartupForm(forms::Program& program)
    : forms::Form(program, Layout("Form2"), "Form2.frm")
{
}

forms::Timer* StartupForm::Timer1() const { return Control<forms::Timer>("Timer1"); }

WaitForm::WaitForm(forms::Program& program)
    : forms::Form(program, Layout("WaitForm"), "WaitForm.frm")
{
    Form_Load = [this] {
        SetCaption(TidyCaption(Caption()));
        CenterForm(*this);
        SetTopmost(true);
    };
}

forms::Label* WaitForm::Message() const { return Control<forms::Label>("Message"); }

void WaitForm::SetMessage(std::string_view text)
{
    if (forms::Label* label = Message())
        label->SetCaption(std::string(text));
}

HintBox::HintBox(forms::Program& program)
    : forms::Form(program, Layout("HintBox"), "HintBox.frm")
{
    // A single border with no caption and no control box is a thin line round the text: the
    // window gets no title bar, and so no least size of a captioned window either.
    Form_Load = [this] {
        win::Desktop& desktop = Desk();
        auto style = static_cast<uint32_t>(desktop.GetWindowLong(hWnd(), win::GWL_STYLE));
        auto exStyle = static_cast<uint32_t>(desktop.GetWindowLong(hWnd(), win::GWL_EXSTYLE));
        desktop.SetWindowLong(hWnd(), win::GWL_STYLE, static_cast<intptr_t>((style & ~win::WS_CAPTION) | win::WS_POPUP));
        desktop.SetWindowLong(hWnd(), win::GWL_EXSTYLE, static_cast<intptr_t>(exStyle | win::WS_EX_STATICEDGE));
        desktop.SetWindowPos(hWnd(), 0, 0, 0, 0, 0,
            win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOZORDER | win::SWP_NOACTIVATE | win::SWP_FRAMECHANGED);
    };
}

forms::Label* HintBox::Tip() const { return Control<forms::Label>("Tip"); }

void HintBox::ShowHint(int x, int y, std::string_view text)
{
    Load();
    forms::Label* tip = Tip();
    if (!tip || !hWnd())
        return;
    win::Desktop& desktop = Desk();
    forms::Screen& screen = GetProgram().GetScreen();
    tip->SetCaption(std::string(text));
    Move(double(x + 29) * screen.TwipsPerPixelX(), double(y) * screen.TwipsPerPixelY(), tip->Width() + 70,
        tip->Height() + 50);
    ZOrder(0);
    desktop.DoEvents();
    Refresh();
    desktop.DoEvents();
    desktop.DoEvents();
    desktop.ShowWindow(hWnd(), win::SW_SHOWNOACTIVATE);
}

void HintBox::HideHint()
{
    if (IsLoaded())
        Hide();
}

} // namespace server
