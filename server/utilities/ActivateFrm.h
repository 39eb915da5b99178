// The Activate Window dialog: a list of the IDE's windows, one line each, from which the user
// chooses the window to go to, or to paste into.
#pragma once

#include "platform/forms/Form.h"
#include "platform/win/Types.h"

#include <string>
#include <vector>

namespace forms {
class CommandButton;
class ListBox;
} // namespace forms

namespace server::utilities {

class ActivateFrm : public forms::Form {
public:
    explicit ActivateFrm(forms::Program& program);

    forms::ListBox* LstWindows() const;
    forms::CommandButton* CmdOK() const;
    forms::CommandButton* CmdCancel() const;

    // Lines and the windows they stand for, line i for windows[i].
    void AddWindow(const std::string& line, win::HWND hwnd);
    // One tab stop, in the list's dialog units.
    void SetTabStop(int dialogUnits);
    // Selects the line of this window, else the first line.
    void SetCurrentWindow(win::HWND hwnd);
    win::HWND CurrentWindow() const { return m_currentWindow; }
    // The window of the line chosen with OK or a double-click; 0 for Cancel, the close box or OK
    // with no line selected.
    win::HWND ResulthWnd() const { return m_result; }

private:
    void Choose();
    void Dismiss();

    std::vector<win::HWND> m_windows;
    win::HWND m_currentWindow = 0;
    win::HWND m_result = 0;
};

} // namespace server::utilities
