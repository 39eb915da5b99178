// The AutoTab dialog: after one confirmation, every control of the active form that has a tab
// index is numbered in reading order, top to bottom and, within one Top, left to right.
#pragma once

#include "platform/forms/Form.h"

namespace forms {
class CommandButton;
class Label;
} // namespace forms

namespace server {
class ServerState;
}

namespace server::layout {

inline constexpr std::string_view PositionsUnreadText
    = "The positions of the controls on this form could not be read; the tab order was not changed.";

class AutoTab : public forms::Form {
public:
    explicit AutoTab(ServerState& state);

    forms::Label* LblAutoTab() const;
    forms::CommandButton* CmdOK() const;
    forms::CommandButton* CmdCancel() const;

    // OK: numbers the controls in reading order and closes the dialog.
    void Apply();
    bool Applying() const { return m_applying; }

private:
    ServerState& m_state;
    bool m_applying = false;
};

} // namespace server::layout
