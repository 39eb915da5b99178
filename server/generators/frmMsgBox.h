// The Message Box Designer: title, message, icon, buttons, default button, modality and help of
// a message box; a Test that shows it, and Copy and Paste of the statement that shows it.
#pragma once

#include "platform/forms/Form.h"
#include "server/generators/MsgBoxCode.h"

#include <cstdint>
#include <string>

namespace server {
class ServerState;
}

namespace server::generators {

class frmMsgBox : public forms::Form {
public:
    explicit frmMsgBox(ServerState& state);

    // The settings as the controls hold them (help file and context ID with blanks removed).
    MsgBoxSettings Settings() const;
    // Whether the help file and context ID may be used; a refusal shows its message.
    bool ValidHelpSettings();
    // The statement or function call for Copy and Paste.
    std::string BuildCode() const;

private:
    void Bind();
    void LoadWindow();
    void UnloadWindow();
    void ButtonSetClick();
    void IconClick(int index);
    void UpdatePasteButton();
    void Browse();
    void CopyClick();
    void PasteClick();
    void TestClick();

    ServerState& m_state;
};

// The designer of the server process, made on first use.
frmMsgBox& TheMessageBoxDesigner(ServerState& state);
// Opens the designer, or brings it forward when it shows.
void ShowMessageBoxDesigner(ServerState& state);

// Fills the designers' entries of the tool table: the "ID_CMDIALOG" and "ID_MSGBOX" buttons.
void InstallGenerators(ServerState& state);

} // namespace server::generators
