// The paste-to pop-up with which the Code Manager, the designers and Picture Capture paste
// their result into a window the user picks.
#include "server/utilities/PasteTo.h"

#include "platform/com/Members.h"
#include "platform/win/Desktop.h"
#include "server/core/Connector.h"
#include "server/core/IdeWindows.h"
#include "server/core/ServerState.h"
#include "server/toolbar/TWKMain.h"
#include "server/utilities/UtilitiesState.h"
#include "server/utilities/WindowList.h"

#include <algorithm>

namespace server::utilities {

namespace {

using win::HWND;

constexpr int IdeCopy = 1103;
constexpr int IdePaste = 1104;
constexpr int CaptionBuffer = 80;
// After the paste the IDE gets this many passes of its messages to show the result.
constexpr int PastePasses = 10;

std::string Caption(win::Desktop& desktop, HWND hwnd)
{
    std::string text = desktop.GetWindowText(hwnd, CaptionBuffer);
    return text.substr(0, text.find('\0'));
}

std::string CallText(Connector& connector, std::string_view member, auto... args)
{
    vb::CallResult result = com::Call(connector, member, args...);
    return result.Ok() ? result.value.ToString().value_or(std::string()) : std::string();
}

// The name of the active form's first selected control when it is a picture box or an image.
std::optional<std::string> SelectedPictureControl(ServerState& state)
{
    std::shared_ptr<Connector> connector = state.RegisteredConnector();
    if (!connector)
        return std::nullopt;
    vb::CallResult count = com::Call(*connector, "GetSelectedControlsCount");
    if (!count.Ok() || count.value.ToLong().value_or(0) < 1)
        return std::nullopt;
    std::string kind = CallText(*connector, "GetSelectedControlClass", vb::Variant::Integer(0));
    if (kind != "VB.PictureBox" && kind != "VB.Image")
        return std::nullopt;
    return CallText(*connector, "GetSelectedControlProperty", vb::Variant::Integer(0), vb::Variant::String("Name"));
}

// The focused window's selection as the IDE's Copy gives it; empty when nothing is selected.
std::string CopyFocusedSelection(win::Desktop& desktop, HWND main)
{
    if (desktop.OpenClipboard(0)) {
        desktop.EmptyClipboard();
        desktop.CloseClipboard();
    }
    desktop.SendMessage(main, win::WM_COMMAND, IdeCopy, 0);
    return desktop.GetClipboardText().value_or(std::string());
}

// Pastes the code on the clipboard at the focused code window's caret on lines of its own: the
// code in front of the caret stays on its line, and the code behind it goes on the line after
// the pasted code. On an empty line the code simply fills it. The clipboard keeps the code.
void PasteCodeOnLinesOfItsOwn(ServerState& state)
{
    win::Desktop& desktop = state.Desktop();
    HWND main = state.Handles().mainWindow;
    std::optional<std::string> code = desktop.GetClipboardText();
    if (!code) {
        desktop.SendMessage(main, win::WM_COMMAND, IdePaste, 0);
        return;
    }
    // The rest of the line, then from the caret back to the line's start: that part is pasted
    // over with itself, followed by the code on a line of its own.
    (void)desktop.SendKeys("+{END}");
    std::string tail = CopyFocusedSelection(desktop, main);
    (void)desktop.SendKeys("+{HOME}");
    std::string head = CopyFocusedSelection(desktop, main);
    std::string text = *code;
    if (!tail.empty() && !text.empty() && !text.ends_with("\r\n"))
        text += "\r\n";
    if (!head.empty())
        text = head + "\r\n" + text;
    desktop.SetClipboardText(text);
    desktop.SendMessage(main, win::WM_COMMAND, IdePaste, 0);
    desktop.SetClipboardText(*code);
}

} // namespace

std::vector<PopupEntry> PasteToEntries(ServerState& state, int16_t count, PasteTarget target)
{
    win::Desktop& desktop = state.Desktop();
    IdeWindows& ide = state.Ide();
    bool code = target == PasteTarget::CodeWindows;
    int16_t found = code ? ide.FindCodeWindows() : ide.FindFormWindows();
    const WindowList& list = code ? ide.CodeWindows() : ide.FormWindows();
    std::vector<PopupEntry> entries;
    for (int i = 1; i <= std::min(count, found); ++i) {
        HWND hwnd = list[i];
        if (!desktop.IsWindow(hwnd) || desktop.IsIconic(hwnd))
            continue;
        std::string text = Caption(desktop, hwnd);
        if (code) {
            text += " - " + ProcedureName(desktop, hwnd);
        } else if (i == 1) {
            // The frontmost designer is the IDE's active form: a picture selected on it is
            // where a picture goes.
            if (std::optional<std::string> picture = SelectedPictureControl(state))
                text += " - " + *picture;
        }
        entries.push_back({hwnd, std::move(text)});
    }
    return entries;
}

bool IsPasteTarget(ServerState& state, HWND hwnd)
{
    win::Desktop& desktop = state.Desktop();
    if (!hwnd || !desktop.IsWindow(hwnd) || desktop.GetWindowThreadProcessId(hwnd) != state.Handles().thread)
        return false;
    std::string className = desktop.GetClassName(hwnd, CaptionBuffer);
    return ClassContains(className, "VBCodeWin") || ClassContains(className, "ThunderForm")
        || ClassContains(className, "ThunderMDIForm");
}

void ShowPasteToPopup(ServerState& state, int16_t count, PasteTarget target, std::function<void(HWND)> paste)
{
    if (state.ideMode != 1 || count <= 0)
        return;
    win::Desktop& desktop = state.Desktop();
    std::vector<PopupEntry> entries = PasteToEntries(state, count, target);
    if (entries.empty())
        return;
    bool more = static_cast<int>(entries.size()) > MaxPopupEntries;
    if (more)
        entries.resize(MaxPopupEntries);

    UtilitiesState& utilities = UtilitiesState::Of(state);
    utilities.popupWindows.clear();
    utilities.popupTarget = target;
    utilities.popupPaste = std::move(paste);
    win::HMENU menu = desktop.CreatePopupMenu();
    for (size_t k = 0; k < entries.size(); ++k) {
        std::string text = "&" + std::string(1, static_cast<char>('A' + k)) + " - " + entries[k].text;
        desktop.AppendMenu(menu, win::MF_STRING, static_cast<win::UINT_PTR>(PopupCommandBase + 1 + static_cast<int>(k)), text);
        utilities.popupWindows.push_back(entries[k].hwnd);
    }
    if (more)
        desktop.AppendMenu(menu, win::MF_STRING, MoreWindowsCommand, "&More Windows...");

    toolbar::TWKMain* toolbar = toolbar::ToolbarForm(state);
    HWND owner = toolbar && toolbar->hWnd() ? toolbar->hWnd() : state.ToolbarWindow();
    utilities.WatchPopupOwner(owner);
    win::Point at = desktop.CursorPos();
    desktop.TrackPopupMenu(menu, win::TPM_LEFTALIGN | win::TPM_LEFTBUTTON, at.x, at.y, owner);
    desktop.DestroyMenu(menu);
}

void PasteIntoChosenWindow(ServerState& state, int32_t choice, PasteTarget target)
{
    win::Desktop& desktop = state.Desktop();
    HWND hwnd = static_cast<HWND>(choice);
    if (choice == MoreWindowsChoice) {
        if (target == PasteTarget::CodeWindows) {
            HWND first = state.Ide().FindCodeWindows() > 0 ? state.Ide().CodeWindows()[1] : 0;
            hwnd = ChooseWindow(state, WindowChoice::CodeWindows, first, "Paste Code To...");
        } else {
            HWND first = state.Ide().FindFormWindows() > 0 ? state.Ide().FormWindows()[1] : 0;
            hwnd = ChooseWindow(state, WindowChoice::FormWindows, first, "Paste Picture To...");
        }
    }
    if (!IsPasteTarget(state, hwnd))
        return;
    desktop.SetFocus(hwnd);
    std::function<void(HWND)> paste = UtilitiesState::Of(state).popupPaste;
    if (target == PasteTarget::CodeWindows && paste)
        paste(hwnd); // the Code Manager places declarations and code where the language allows them
    else if (target == PasteTarget::CodeWindows)
        PasteCodeOnLinesOfItsOwn(state);
    else
        desktop.SendMessage(state.Handles().mainWindow, win::WM_COMMAND, IdePaste, 0);
    for (int i = 0; i < PastePasses; ++i)
        desktop.DoEvents();
}

} // namespace server::utilities
