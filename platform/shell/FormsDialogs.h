// The shell's dialogs behind the forms runtime's dialog service, so that a program's common
// dialog control and its help calls show the system's dialogs of one desktop.
#pragma once

#include "platform/forms/Program.h"

namespace win {
class Desktop;
}

namespace shell {

class FormsDialogService : public forms::DialogService {
public:
    explicit FormsDialogService(win::Desktop& desktop) : m_desktop(desktop) { }

    std::optional<forms::FileDialogResult> GetOpenFileName(const forms::FileDialogRequest& request) override;
    std::optional<forms::FileDialogResult> GetSaveFileName(const forms::FileDialogRequest& request) override;
    std::optional<forms::ColorDialogRequest> ChooseColor(const forms::ColorDialogRequest& request) override;
    std::optional<forms::FontDialogRequest> ChooseFont(const forms::FontDialogRequest& request) override;
    std::optional<forms::PrinterDialogRequest> PrintDialog(const forms::PrinterDialogRequest& request) override;
    bool WinHelp(const forms::HelpRequest& request) override;

private:
    win::Desktop& m_desktop;
};

} // namespace shell
