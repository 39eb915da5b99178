// The dialog that adds an entry to a tab of Run Programs or edits the selected one.
#pragma once

#include "platform/forms/Form.h"

namespace forms {
class CommandButton;
class CommonDialog;
class TextBox;
} // namespace forms

namespace server::utilities {

class ProgMan;

class AddProgFrm : public forms::Form {
public:
    explicit AddProgFrm(ProgMan& owner);

    forms::TextBox* TxtFileName() const;
    forms::TextBox* TxtFileDesc() const;
    forms::CommonDialog* Dialog() const;

    // Set by the opener before the dialog shows.
    bool editMode = false;

    // Browse: the Open dialog with the tab's title and filter.
    void Browse();
    // OK: checks the name and the description, stores the entry and writes the file; the dialog
    // stays open when a check or the write fails.
    void Accept();

private:
    void LoadWindow();

    ProgMan& m_owner;
};

} // namespace server::utilities
