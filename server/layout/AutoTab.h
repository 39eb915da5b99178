// The AutoTab dialog: after one confirmation, every control of the active form that has a tab
// index is numbered in reading order, top to bottom and, within one Top, left to right; or, with
// "Keep labels with their controls", in the order a person reads the form.
#pragma once

#include "platform/forms/Form.h"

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

    // OK: numbers the controls in reading order and closes the dialog.
    void Apply();
    bool Applying() const { return m_applying; }

private:
    ServerState& m_state;
    bool m_applying = false;
};

} // namespace server::layout
