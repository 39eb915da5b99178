// The Find dialog of the Code Manager: a find text with its history, OK and Cancel.
#pragma once

#include "platform/forms/Form.h"

#include <string_view>

namespace forms {
class ComboBox;
class CommandButton;
} // namespace forms

namespace server {
class ServerState;
}

namespace server::codeman {

class CodeForm;

// Shown modally by the Code Manager; it stays loaded, hidden, between uses so that its history
// and last text survive from one search to the next. Afterwards the Code Manager's pnCancelFind
// is -1 when the user cancelled, otherwise psFindStr holds the trimmed, non-empty text.
class FindFrm : public forms::Form {
public:
    FindFrm(ServerState& state, CodeForm& owner);

    forms::ComboBox* FindText() const;
    forms::CommandButton* OkButton() const;
    // Whether no history entry equals the text without regard to case.
    bool IsNewFindText(std::string_view text) const;

private:
    void Ok();

    ServerState& m_state;
    CodeForm& m_owner;
};

} // namespace server::codeman
