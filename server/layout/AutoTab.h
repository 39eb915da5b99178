// The AutoTab dialog: after one confirmation, every control of the active form that has a tab
// index is numbered in reading order, top to bottom and, within one Top, left to right; or, with
// "Keep labels with their controls", in the order a person reads the form.
#pragma once

#include "platform/forms/Form.h"
#include "platform/win/Types.h"

#include <string>

namespace forms {
class CheckBox;
class CommandButton;
class Label;
} // namespace forms

namespace server {
class ServerState;
}

namespace server::layout {

// Where the check box's state is kept, below the settings key.
inline constexpr std::string_view KeepLabelsSetting = "TabOrder\\KeepLabels";

inline constexpr std::string_view FormGoneText = " is no longer open; the tab order was not changed.";
inline constexpr std::string_view PositionsUnreadText
    = "The positions of the controls on this form could not be read; the tab order was not changed.";

class AutoTab : public forms::Form {
public:
    explicit AutoTab(ServerState& state);

    forms::Label* LblAutoTab() const;
    forms::CommandButton* CmdOK() const;
    forms::CommandButton* CmdCancel() const;
    // "Keep labels with their controls": off by default, remembered in the settings. On, OK numbers
    // the form in the order a person reads it (rows with a tolerance, each label before the control
    // it captions, each container's controls together) instead of strictly by Top and Left.
    forms::CheckBox* ChkKeepLabels() const;

    // OK: numbers the controls of the form the dialog named, in reading order, and closes the
    // dialog.
    void Apply();
    bool Applying() const { return m_applying; }
    // The form the dialog asks about: the active one when it opened.
    const std::string& FormName() const { return m_formName; }

private:
    // Brings the named form's designer to the front again when another one came up while the
    // dialog showed; false when that form has no designer any more.
    bool ActivateNamedForm();

    ServerState& m_state;
    bool m_applying = false;
    std::string m_formName;
    win::HWND m_designer = 0;
};

} // namespace server::layout
