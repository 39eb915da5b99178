// Wiring the IDE's message boxes and file dialogs to the system's own.
#include "apps/Dialogs.h"

#include "platform/shell/CommonDialogs.h"
#include "platform/shell/MessageBox.h"
#include "platform/win/Desktop.h"

namespace apps {

namespace {

// A save dialog asks before overwriting; an open dialog requires the chosen file to exist; both
// hide the read-only box. A cancelled or failed dialog gives nothing.
std::optional<std::string> AskForFile(win::Desktop& desktop, bool save, win::HWND owner, const std::string& title, const std::string& filter)
{
    shell::OpenFileName ofn;
    ofn.owner = owner;
    ofn.title = title;
    ofn.filter = filter;
    ofn.flags = save ? shell::OFN_OVERWRITEPROMPT | shell::OFN_HIDEREADONLY : shell::OFN_FILEMUSTEXIST | shell::OFN_HIDEREADONLY;
    bool chosen = save ? shell::GetSaveFileName(desktop, ofn) : shell::GetOpenFileName(desktop, ofn);
    if (!chosen)
        return std::nullopt;
    return ofn.fileName;
}

} // namespace

// Every callback captures the desktop by reference, so the desktop must outlive the returned
// dialogs.
ide::IdeDialogs MakeIdeDialogs(win::Desktop& desktop)
{
    ide::IdeDialogs dialogs;
    dialogs.messageBox = [&desktop](win::HWND owner, const std::string& text, const std::string& caption, int style) {
        // The caller's style is passed through unchanged as the shell's unsigned flags.
        return shell::MessageBox(desktop, owner, text, caption, static_cast<uint32_t>(style));
    };
    dialogs.openFile = [&desktop](win::HWND owner, const std::string& title, const std::string& filter) {
        return AskForFile(desktop, false, owner, title, filter);
    };
    dialogs.saveFile = [&desktop](win::HWND owner, const std::string& title, const std::string& filter) {
        return AskForFile(desktop, true, owner, title, filter);
    };
    return dialogs;
}

} // namespace apps
