// The Find dialog.
#include "server/codeman/FindFrm.h"

#include "platform/forms/Button.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/ListBox.h"
#include "platform/vb/Strings.h"
#include "server/codeman/CodeForm.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"

namespace server::codeman {

namespace {

constexpr int32_t FindHelp = 85;

std::string_view Layout() { return forms::EmbeddedFormText("FindFrm").value_or(std::string_view("VERSION 4.00\r\n")); }

} // namespace

FindFrm::FindFrm(ServerState& state, CodeForm& owner)
    : forms::Form(state.FormsProgram(), Layout(), "FindFrm.frm")
    , m_state(state)
    , m_owner(owner)
{
    // On each load, OK is enabled only when the combo already holds text, which it keeps between
    // uses because Cancel and OK hide the form rather than unload it; pnCancelFind is reset to 0
    // so a new search starts as not cancelled.
    Form_Load = [this] {
        SetHelpContextID(FindHelp);
        if (forms::CommandButton* ok = OkButton())
            ok->SetEnabled(FindText() && !FindText()->Text().empty());
        CenterForm(*this);
        m_owner.pnCancelFind = 0;
    };
    Form_Activate = [this] {
        if (forms::ComboBox* text = FindText())
            text->SetFocus();
    };
    // Closing the dialog from its system menu, or unloading it with the Code Manager, cancels.
    Form_Unload = [this](int&) { m_owner.pnCancelFind = -1; };
    if (forms::ComboBox* text = FindText())
        text->Change = [this] {
            if (forms::CommandButton* ok = OkButton())
                ok->SetEnabled(!vb::Trim(FindText()->Text()).empty());
        };
    if (forms::CommandButton* ok = OkButton())
        ok->Click = [this] { Ok(); };
    if (auto* cancel = Control<forms::CommandButton>("cmdCancel"))
        cancel->Click = [this] {
            m_owner.pnCancelFind = -1;
            Hide();
        };
}

forms::ComboBox* FindFrm::FindText() const { return Control<forms::ComboBox>("cboFind"); }
forms::CommandButton* FindFrm::OkButton() const { return Control<forms::CommandButton>("cmdOK"); }

bool FindFrm::IsNewFindText(std::string_view text) const
{
    forms::ComboBox* history = FindText();
    if (!history)
        return true;
    std::string wanted = vb::UCase(text);
    // Both sides go through UCase, so "find" matches a history entry "FIND" and is not added
    // twice.
    for (int i = 0; i < history->ListCount(); ++i)
        if (vb::UCase(history->List(i)) == wanted)
            return false;
    return true;
}

void FindFrm::Ok()
{
    forms::ComboBox* history = FindText();
    // The text is trimmed before the empty check, so a text of blanks is refused and the dialog
    // stays shown with pnCancelFind unchanged.
    std::string text = history ? vb::Trim(history->Text()) : std::string();
    if (text.empty()) {
        m_state.MessageBox("Please specify a valid find string.", 48, "Invalid Find Text", hWnd());
        return;
    }
    m_owner.psFindStr = text;
    // history cannot be null here, because a null history gives an empty text, which returned
    // above.
    if (IsNewFindText(text))
        (void)history->AddItem(text);
    // psFindStr is set before hiding, so the owner finds it as soon as the dialog is gone.
    Hide();
}

} // namespace server::codeman
