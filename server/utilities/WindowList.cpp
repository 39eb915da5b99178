// The window lists of the server's menus, cascade, tile and close-all.
#include "server/utilities/WindowList.h"

#include "platform/forms/Program.h"
#include "platform/vb/Math.h"
#include "platform/win/Desktop.h"
#include "server/core/ServerState.h"
#include "server/toolbar/TWKMain.h"
#include "server/utilities/Utilities.h"
#include "server/utilities/UtilitiesState.h"

#include <utility>

namespace server::utilities {

namespace {

using win::HWND;

// Window captions are read with at most 79 characters, the selection boxes with 80.
constexpr int CaptionBuffer = 80;
constexpr int SelectionBoxBuffer = 81;
// Dialog item ids of a code window's object and procedure boxes, read by ProcedureName.
constexpr int ObjectList = 2800;
constexpr int ProcedureList = 2801;

// The hourglass while it lives, then the default pointer.
class Hourglass {
public:
    // Sets the hourglass on construction; the destructor puts back the default pointer on every
    // way out, the early returns of CascadeBtn and TileBtn included.
    explicit Hourglass(ServerState& state)
        : m_screen(state.FormsProgram().GetScreen())
    {
        m_screen.SetMousePointer(forms::vbHourglass);
    }
    ~Hourglass() { m_screen.SetMousePointer(forms::vbDefault); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

private:
    forms::Screen& m_screen;
};

// Keeps the text before the first NUL; with none, find gives npos and the whole text stays.
std::string UpToNul(std::string text) { return text.substr(0, text.find('\0')); }

// How many fixed entries each menu keeps above its list.
int FixedEntries(int16_t mnuType)
{
    // Any mnuType other than 1, 2 and 4, ServerMenu among them, keeps four entries.
    switch (static_cast<WindowMenu>(mnuType)) {
    case WindowMenu::DesignCode:
    case WindowMenu::BreakCode:
        return 3; // "&Cascade Code Windows", "&Tile Code Windows", separator
    case WindowMenu::Designer:
        return 0;
    default:
        return 4; // the same and "Close &All Windows" before the separator
    }
}

} // namespace

// WindowList is indexed from 1 to Count(). The sort compares std::string by byte value, so upper
// case comes before lower case; captions B, A, B come out as A, B, B with the two Bs in their
// first order.
std::vector<ListedWindow> SortedByCaption(win::Desktop& desktop, const WindowList& list)
{
    std::vector<ListedWindow> windows;
    for (int i = 1; i <= list.Count(); ++i)
        windows.push_back({list[i], UpToNul(desktop.GetWindowText(list[i], CaptionBuffer))});
    // Neighbours change places until none needs to: equal captions keep the order they had.
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (size_t i = 1; i < windows.size(); ++i) {
            if (windows[i].caption < windows[i - 1].caption) {
                std::swap(windows[i], windows[i - 1]);
                exchanged = true;
            }
        }
    }
    return windows;
}

std::string ProcedureName(win::Desktop& desktop, HWND codeWindow)
{
    std::string object = UpToNul(desktop.GetWindowText(desktop.GetDlgItem(codeWindow, ObjectList), SelectionBoxBuffer));
    std::string procedure = UpToNul(desktop.GetWindowText(desktop.GetDlgItem(codeWindow, ProcedureList), SelectionBoxBuffer));
    // A '(' in the object box marks the general object: object Form1 with procedure Click gives
    // Form1_Click, a general object with procedure DoIt gives DoIt(), and a '(' in both boxes
    // gives General Declarations.
    bool objectIsGeneral = object.find('(') != std::string::npos;
    if (objectIsGeneral && procedure.find('(') != std::string::npos)
        return "General Declarations";
    if (!objectIsGeneral)
        return object + "_" + procedure;
    return procedure + "()";
}

void AppendWindowsToPopupMenu(ServerState& state, int16_t mnuType, win::HMENU menu)
{
    win::Desktop& desktop = state.Desktop();
    UtilitiesState& utilities = UtilitiesState::Of(state);
    HWND active = desktop.GetForegroundWindow();
    if (!menu || !desktop.IsMenu(menu))
        return;
    int keep = FixedEntries(mnuType);
    // Deletes from the last position down to `keep`, so the positions still to delete do not
    // shift: with 7 items and keep 3, positions 6, 5, 4 and 3 go.
    for (int position = desktop.GetMenuItemCount(menu) - 1; position >= keep; --position)
        desktop.DeleteMenu(menu, static_cast<win::UINT>(position), win::MF_BYPOSITION);

    std::vector<HWND>& table = utilities.windowTable;
    // One unused 0 first, so the window of entry n sits at table[n].
    table.assign(1, 0);
    bool allFitted = true;
    auto append = [&](const std::vector<ListedWindow>& windows, std::string_view mark) {
        for (const ListedWindow& window : windows) {
            // n is the number the next entry gets. The tenth window finds n = 10 > MaxListEntries
            // and ends the list, so 11 code windows give entries 1 to 9, no form windows and
            // "&More Windows...".
            int n = static_cast<int>(table.size());
            if (n > MaxListEntries) {
                allFitted = false;
                return;
            }
            // The character 8 makes the menu right-align the mark.
            std::string text = "&" + std::to_string(n) + " " + window.caption + '\b' + std::string(mark);
            win::UINT flags = win::MF_STRING | (window.hwnd == active ? win::MF_CHECKED : win::MF_UNCHECKED);
            // ListCommandBase + n is the command InstallUtilities routes to ActivateListedWindow
            // with entry n.
            desktop.AppendMenu(menu, flags, static_cast<win::UINT_PTR>(ListCommandBase + n), text);
            table.push_back(window.hwnd);
        }
    };
    state.Ide().FindCodeWindows();
    append(SortedByCaption(desktop, state.Ide().CodeWindows()), CodeMark);
    if (allFitted) {
        state.Ide().FindFormWindows();
        append(SortedByCaption(desktop, state.Ide().FormWindows()), FormMark);
    }
    if (!allFitted)
        desktop.AppendMenu(menu, win::MF_STRING, MoreWindowsCommand, "&More Windows...");
}

// The window may have closed since the list was built, hence the IsWindow check; an n outside 1 to
// the last entry does nothing.
void ActivateListedWindow(ServerState& state, int n)
{
    win::Desktop& desktop = state.Desktop();
    const std::vector<HWND>& table = UtilitiesState::Of(state).windowTable;
    if (n < 1 || n >= static_cast<int>(table.size()))
        return;
    HWND hwnd = table[static_cast<size_t>(n)];
    if (!desktop.IsWindow(hwnd))
        return;
    desktop.SetFocus(hwnd);
    desktop.ShowWindow(hwnd, win::SW_SHOWNORMAL);
}

void MoreWindows(ServerState& state)
{
    HWND preselect = 0;
    // Kind 1 preselects the first form window and kind 2 the first code window. Any other kind, no
    // such window or no toolbar form leaves 0, and the dialog then selects its first line.
    if (toolbar::TWKMain* toolbar = toolbar::ToolbarForm(state)) {
        int16_t kind = toolbar->ActiveWindowKind();
        if (kind == 1 && state.Ide().FindFormWindows() > 0)
            preselect = state.Ide().FormWindows()[1];
        else if (kind == 2 && state.Ide().FindCodeWindows() > 0)
            preselect = state.Ide().CodeWindows()[1];
    }
    HWND chosen = ChooseWindow(state, WindowChoice::Both, preselect);
    if (chosen && state.Desktop().IsWindow(chosen))
        state.Desktop().SetFocus(chosen);
}

// Every window takes the size of the first code window that is not minimised; with none, nothing
// moves.
void CascadeBtn(ServerState& state)
{
    win::Desktop& desktop = state.Desktop();
    Hourglass hourglass(state);
    state.Ide().FindCodeWindows();
    const WindowList& code = state.Ide().CodeWindows();
    HWND first = 0;
    for (int i = 1; i <= code.Count() && !first; ++i) {
        if (desktop.IsWindow(code[i]) && !desktop.IsIconic(code[i]))
            first = code[i];
    }
    if (!first)
        return;
    win::Rect window = desktop.WindowRect(first);
    win::Rect client;
    desktop.GetClientRect(first, client);
    // One title bar and one border: what shows of each window behind the next.
    int step = static_cast<int>(vb::RoundHalfEven(
        (window.Height() - client.Height()) - (window.Width() - client.Width()) / 2.0));
    // Starting one step back puts the first window moved at x 0 and y ideRect.bottom. The loop
    // runs from the last list entry to the first, so code[1] ends furthest right and down.
    int x = -step;
    int y = state.ideRect.bottom - step;
    for (int i = code.Count(); i >= 1; --i) {
        HWND hwnd = code[i];
        if (!desktop.IsWindow(hwnd) || desktop.IsIconic(hwnd))
            continue;
        x += step;
        y += step;
        desktop.MoveWindow(hwnd, x, y, window.Width(), window.Height(), true);
    }
}

void TileBtn(ServerState& state)
{
    win::Desktop& desktop = state.Desktop();
    Hourglass hourglass(state);
    int count = state.Ide().FindCodeWindows();
    if (count == 0)
        return;
    const WindowList& code = state.Ide().CodeWindows();
    int top = desktop.WindowRect(state.Handles().mainWindow).bottom;
    // The strips share the work area: the task bar keeps the bottom of the screen.
    int workBottom = desktop.GetSystemMetrics(win::SM_CYFULLSCREEN) + desktop.GetSystemMetrics(win::SM_CYCAPTION);
    // The room from the main window's bottom to workBottom is shared by count, minimised windows
    // included: top 100, workBottom 740 and 4 windows give strips of 160.
    int strip = static_cast<int>(vb::RoundHalfEven(double(workBottom - top) / count));
    int width = desktop.GetSystemMetrics(win::SM_CXSCREEN);
    // A minimised window takes no strip: the strips it would have had stay empty at the bottom.
    for (int i = 1; i <= count; ++i) {
        HWND hwnd = code[i];
        if (!desktop.IsWindow(hwnd) || desktop.IsIconic(hwnd))
            continue;
        desktop.MoveWindow(hwnd, 0, top, width, strip, true);
        top += strip;
    }
}

// Works in this order: form designers, code windows, tool windows, the debug window and object
// browser, then the server's own forms.
void CloseBtn(ServerState& state)
{
    win::Desktop& desktop = state.Desktop();
    Hourglass hourglass(state);
    const IdeHandles& handles = state.Handles();
    state.Ide().FindFormWindows();
    const WindowList& designers = state.Ide().FormWindows();
    for (int i = 1; i <= designers.Count(); ++i) {
        HWND hwnd = designers[i];
        // Designers on the server's own thread are left alone; each other one gets the system
        // close command, as from its close box.
        if (desktop.IsWindow(hwnd) && desktop.GetWindowThreadProcessId(hwnd) != handles.serverThread)
            desktop.SendMessage(hwnd, win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
    }
    state.Ide().FindCodeWindows();
    const WindowList& code = state.Ide().CodeWindows();
    for (int i = 1; i <= code.Count(); ++i) {
        if (desktop.IsWindow(code[i]))
            desktop.SendMessage(code[i], win::WM_CLOSE, 0, 0);
    }
    // The tool windows are only hidden, not closed, and a null handle is skipped.
    for (HWND tool : {handles.properties, handles.project, handles.colorPalette, handles.toolbox}) {
        if (tool && desktop.IsWindowVisible(tool))
            desktop.ShowWindow(tool, win::SW_HIDE);
    }
    if (HWND debug = desktop.FindWindow("OEBDebug", nullptr))
        desktop.SendMessage(debug, win::WM_CLOSE, 0, 0);
    if (HWND browser = desktop.FindWindow(nullptr, "Object Browser"))
        desktop.SendMessage(browser, win::WM_CLOSE, 0, 0);
    // The most recently loaded first: a form may still use one loaded before it.
    std::vector<forms::Form*> loaded = state.FormsProgram().Forms();
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        forms::Form* form = *it;
        // The toolbar form is never unloaded here.
        if (dynamic_cast<toolbar::TWKMain*>(form))
            continue;
        const std::vector<forms::Form*>& still = state.FormsProgram().Forms();
        if (std::find(still.begin(), still.end(), form) != still.end())
            form->Unload();
    }
}

} // namespace server::utilities
