// The dialog that adds a routine to the user code library or edits the selected one.
#pragma once

#include "platform/forms/Form.h"

#include <cstdint>

namespace forms {
class CommandButton;
class TextBox;
} // namespace forms

namespace server {
class ServerState;
}

namespace server::codeman {

class CodeForm;

// Captioned "Add User Code" or "Edit User Code" by the Code Manager's edit mode flag. OK starts
// disabled each time the dialog opens.
class AddForm : public forms::Form {
public:
    AddForm(ServerState& state, CodeForm& owner);

    forms::TextBox* TitleBox() const;
    forms::TextBox* DescriptionBox() const;
    forms::TextBox* DeclarationsBox() const;
    forms::TextBox* CodeBox() const;
    forms::CommandButton* OkButton() const;
    int32_t HelpNumber() const { return m_helpNumber; }

    // 1 when the input was refused (the dialog stays open), -1 when the routine was saved.
    int16_t SaveRoutine();

private:
    void TitleOrCodeChanged();
    void DescriptionOrDeclarationsChanged();
    void Ok();
    void Close();

    ServerState& m_state;
    CodeForm& m_owner;
    bool m_activated = false;
    int32_t m_helpNumber = 105;
};

} // namespace server::codeman
