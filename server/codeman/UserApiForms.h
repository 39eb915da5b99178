// The API Manager dialog, which lists the registered user API files, and its editor, which adds
// one or changes the file and help file of the one selected.
#pragma once

#include "platform/forms/Form.h"

#include <cstdint>
#include <memory>
#include <string>

namespace forms {
class ListBox;
} // namespace forms

namespace server {
class ServerState;
}

namespace server::codeman {

class CodeForm;
class EditUserAPI;

class APIDefineForm : public forms::Form {
public:
    APIDefineForm(ServerState& state, CodeForm& owner);
    ~APIDefineForm() override;

    forms::ListBox* Installed() const;
    EditUserAPI* Editor() const { return m_editor.get(); }
    // Refills LstUserAPIs with every title, item data the list index.
    void FillInstalled();
    void EnableEditRemove(bool on);

private:
    void InstalledClick();
    void AddOrEdit(bool add);
    void Remove();

    ServerState& m_state;
    CodeForm& m_owner;
    std::unique_ptr<EditUserAPI> m_editor;
};

class EditUserAPI : public forms::Form {
public:
    EditUserAPI(ServerState& state, CodeForm& owner, APIDefineForm& manager);

    // -1 when the editor adds an entry, 0 when it edits the one selected in the API Manager.
    int16_t pnAddIt = -1;
    int32_t HelpNumber() const { return m_helpNumber; }

private:
    void Load();
    void Browse(bool helpFile);
    void Ok();
    int Warn(std::string_view text);

    ServerState& m_state;
    CodeForm& m_owner;
    APIDefineForm& m_manager;
    int32_t m_helpNumber = 95;
    int m_editIndex = -1;
};

} // namespace server::codeman
