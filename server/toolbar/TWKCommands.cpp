// What a toolbar button or a command of the server's menus does, how the toolbar and the menus
// follow the IDE's mode and active window, the modal bracket, and the entries the server adds to
// the IDE's context menus.
#include "platform/com/Members.h"
#include "platform/forms/Label.h"
#include "platform/forms/Program.h"
#include "platform/forms/Timer.h"
#include "platform/win/Desktop.h"
#include "server/core/Connector.h"
#include "server/core/IdeWindows.h"
#include "server/core/ServerState.h"
#include "server/core/StartUp.h"
#include "server/toolbar/TWKMain.h"
#include "server/toolbar/TipScheduler.h"
#include "server/toolbar/ToolCustFrm.h"

#include <algorithm>

namespace server::toolbar {

namespace {

using win::HMENU;
using win::HWND;

// The IDE's command identifiers the toolbar gives.
namespace ide {
constexpr int OpenProject = 1001;
constexpr int SaveProject = 1002;
constexpr int SaveProjectAs = 1003;
constexpr int NewForm = 1004;
constexpr int NewModule = 1006;
constexpr int SaveFile = 1009;
constexpr int SaveFileAs = 1010;
constexpr int Print = 1013;
constexpr int MakeExe = 1015;
constexpr int ToolbarShown = 1206;
constexpr int ObjectBrowser = 1205;
constexpr int Start = 1300;
constexpr int End = 1301;
constexpr int InstantWatch = 1401;
constexpr int Calls = 1403;
constexpr int StepInto = 1406;
constexpr int StepOver = 1407;
constexpr int ToggleBreakpoint = 1408;
constexpr int MenuEditor = 1503;
} // namespace ide

// The server's own command identifiers.
constexpr int SeparatorCommand = 10003;
constexpr int SetBookmarkCommand = 10020;
constexpr int GotoBookmarkCommand = 10021;
constexpr int CustomizeCommand = 10041;
constexpr int AlignPaletteCommand = 10123;
constexpr int TabOrderCommand = 10124;
constexpr int AutoTabCommand = 10125;
constexpr int AutoSaveCommand = 10130;
constexpr int AboutCommand = 10044;

// The values of m_state.ideMode; SetToolbarState and SetMenuState treat any value other than
// Design and Run as Break.
constexpr int16_t Design = 1;
constexpr int16_t Run = 2;
constexpr int16_t Break = 3;

// The values of m_windowKind, as ReadWindowKind returns them.
constexpr int16_t OtherWindow = 0;
constexpr int16_t FormDesigner = 1;
constexpr int16_t CodeWindow = 2;

// The IDE's Lock Controls entry lives in the second menu of its menu bar.
constexpr int LockControlsMenu = 1;

// The tools other libraries build, reached through the tool table; until a tool is in, its
// button does nothing.
constexpr std::string_view ToolButtons[] = {"ID_MSGBOX", "ID_CMDIALOG", "ID_CODEMAN", "ID_RUNNER", "ID_PICCAP",
    "ID_CLOSEWINDOWS", "ID_CASCWINDOWS", "ID_TILEWINDOWS", "ID_COMMENT", "ID_AUTOSAVE", "ID_GOTOBMK", "ID_SETBMK",
    "ID_ALIGNPAL", "ID_TABSET"};

// Commands that act as a toolbar button does.
struct CommandAsButton {
    int command;
    std::string_view button;
};
// Searched only in MenuCommand's default branch: a listed command goes to its button's tool with
// value 0 and never reaches the tool table's command entries.
constexpr CommandAsButton CommandsAsButtons[] = {
    {10023, "ID_MSGBOX"}, {10024, "ID_CMDIALOG"}, {10026, "ID_CODEMAN"}, {10126, "ID_PICCAP"}, {10127, "ID_RUNNER"},
    {10124, "ID_TABSET"},
};

} // namespace

// ---- The IDE's commands ----

void TWKMain::PostIdeCommand(int id)
{
    // Posting returns before the IDE acts on the command, so the press handler ends without
    // waiting for the IDE.
    m_state.Desktop().PostMessage(m_state.Handles().mainWindow, win::WM_COMMAND, static_cast<win::WPARAM>(id), 0);
}

void TWKMain::SendIdeCommand(int id)
{
    // Sending waits until the IDE has handled the command; AutoSaveTick relies on that before it
    // reads the dirty flag.
    m_state.Desktop().SendMessage(m_state.Handles().mainWindow, win::WM_COMMAND, static_cast<win::WPARAM>(id), 0);
}

// Each of these posts one IDE command and ignores the button's value.
void TWKMain::FormBtn() { PostIdeCommand(ide::NewForm); }
void TWKMain::ModuleBtn() { PostIdeCommand(ide::NewModule); }
void TWKMain::OpenProjectBtn() { PostIdeCommand(ide::OpenProject); }
void TWKMain::SaveProjectBtn() { PostIdeCommand(ide::SaveProject); }
void TWKMain::LockControlsBtn() { PostIdeCommand(IdeLockControlsCommand); }
void TWKMain::MenuEditorBtn() { PostIdeCommand(ide::MenuEditor); }
void TWKMain::ObjectBrowserBtn() { PostIdeCommand(ide::ObjectBrowser); }
void TWKMain::StartBtn() { PostIdeCommand(ide::Start); }
// The IDE takes its Start command while the program runs as Break.
void TWKMain::BreakBtn() { PostIdeCommand(ide::Start); }
void TWKMain::ToggleBreakpointBtn() { PostIdeCommand(ide::ToggleBreakpoint); }
void TWKMain::InstantWatchBtn() { PostIdeCommand(ide::InstantWatch); }
void TWKMain::CallsBtn() { PostIdeCommand(ide::Calls); }
void TWKMain::StepIntoBtn() { PostIdeCommand(ide::StepInto); }
void TWKMain::StepOverBtn() { PostIdeCommand(ide::StepOver); }

void TWKMain::EndBtn()
{
    // The mode is set to Design at once, not when the IDE has handled the posted End.
    PostIdeCommand(ide::End);
    m_state.ideMode = Design;
}

void TWKMain::MakeEXEBtn()
{
    // Outside design mode the press does nothing.
    if (m_state.ideMode == Design)
        SendIdeCommand(ide::MakeExe);
}

void TWKMain::ShowToolWindow(HWND hwnd, int16_t show, std::string_view id, bool normalWhenMinimised)
{
    win::Desktop& desktop = m_state.Desktop();
    // A missing or destroyed window makes the press do nothing.
    if (!hwnd || !desktop.IsWindow(hwnd))
        return;
    // show is the button's new value: non-zero shows the window and gives it the focus; zero hides
    // it.
    if (show) {
        desktop.ShowWindow(hwnd, win::SW_SHOW);
        desktop.SetFocus(hwnd);
    } else if (normalWhenMinimised && desktop.IsIconic(hwnd)) {
        // A press on a minimised window's button brings it back instead of closing it.
        desktop.ShowWindow(hwnd, win::SW_SHOWNORMAL);
        desktop.SetFocus(hwnd);
        // The press had put the toggle button up; -1 puts it down again to match the window now
        // shown.
        SetButtonValue(id, -1);
    } else {
        desktop.ShowWindow(hwnd, win::SW_HIDE);
    }
}

void TWKMain::ProjectBtn(int16_t rnValue) { ShowToolWindow(m_state.Handles().project, rnValue, "ID_PROJECT", true); }
void TWKMain::PropertiesBtn(int16_t rnValue) { ShowToolWindow(m_state.Handles().properties, rnValue, "ID_PROPERTIES", true); }
void TWKMain::AlignBtn(int16_t rnValue) { DispatchTool("ID_ALIGNPAL", rnValue); }

// ---- The tab-order tool ----

void TWKMain::TabBtn() { DispatchTool("ID_TABSET", 0); }

void TWKMain::TabShow(int16_t start, std::span<const int32_t> tabord, std::span<const int32_t> lft, std::span<const int32_t> tp)
{
    // The tool table may hold no TabShow entry or an empty one; then nothing is drawn.
    if (TabShowFunction* paint = m_state.Tools().Object<TabShowFunction>("TabShow"); paint && *paint)
        (*paint)(start, tabord, lft, tp);
}

// ---- The dispatch of a pressed button ----

void TWKMain::DispatchTool(std::string_view id, int16_t value)
{
    auto action = m_state.Tools().buttons.find(id);
    // An id without an entry, or with an empty function, is a tool not yet in: the press is
    // ignored.
    if (action != m_state.Tools().buttons.end() && action->second)
        action->second(value);
}

void TWKMain::BtnPushed(std::string_view vsId, int16_t rsValue)
{
    const Button* b = m_buttons.Item(vsId);
    // Unknown and disabled buttons are ignored.
    if (!b || !b->enabled)
        return;
    HideTip();
    // OnDispatch sees every accepted press before its action runs.
    if (OnDispatch)
        OnDispatch(vsId, rsValue);
    // These act on the code or form window the user came from, or only show or hide a tool
    // window: the user goes on typing there, so the focus goes back to it once the press is done.
    static constexpr std::string_view FocusBackButtons[] = {"ID_BREAKPOINT", "ID_WATCH", "ID_CALLS", "ID_STEPINTO",
        "ID_STEPOVER", "ID_PROPERTIES", "ID_PROJECT", "ID_TOOLBOX", "ID_COLOR"};
    if (std::find(std::begin(FocusBackButtons), std::end(FocusBackButtons), vsId) != std::end(FocusBackButtons)) {
        // lastIdeWindow is read before the action, so the window recorded at the press is the one
        // that gets the focus back.
        HWND cameFrom = lastIdeWindow;
        PushButtonAction(vsId, rsValue);
        GiveFocusBack(cameFrom);
        return;
    }
    PushButtonAction(vsId, rsValue);
}

void TWKMain::GiveFocusBack(HWND hwnd)
{
    win::Desktop& desktop = m_state.Desktop();
    // Null, destroyed, hidden and minimised windows are left alone.
    if (!hwnd || !desktop.IsWindow(hwnd) || !desktop.IsWindowVisible(hwnd) || desktop.IsIconic(hwnd))
        return;
    // A posted command acts on the window that is active when the IDE takes it: that one.
    desktop.SetForegroundWindow(hwnd);
    desktop.SetFocus(hwnd);
}

void TWKMain::PushButtonAction(std::string_view vsId, int16_t rsValue)
{
    using Member = void (TWKMain::*)();
    // Buttons that only give an IDE command; ids are matched exactly, so an id in another case is
    // not found here and goes on to the tests below.
    static const std::pair<std::string_view, Member> ideButtons[] = {
        {"ID_FORM", &TWKMain::FormBtn}, {"ID_MODULE", &TWKMain::ModuleBtn}, {"ID_OPENPROJECT", &TWKMain::OpenProjectBtn},
        {"ID_SAVEPROJECT", &TWKMain::SaveProjectBtn}, {"ID_LOCKCONTROLS", &TWKMain::LockControlsBtn},
        {"ID_MENUEDITOR", &TWKMain::MenuEditorBtn}, {"ID_OBJECTBROWSER", &TWKMain::ObjectBrowserBtn},
        {"ID_START", &TWKMain::StartBtn}, {"ID_BREAK", &TWKMain::BreakBtn}, {"ID_END", &TWKMain::EndBtn},
        {"ID_BREAKPOINT", &TWKMain::ToggleBreakpointBtn}, {"ID_WATCH", &TWKMain::InstantWatchBtn},
        {"ID_CALLS", &TWKMain::CallsBtn}, {"ID_STEPINTO", &TWKMain::StepIntoBtn}, {"ID_STEPOVER", &TWKMain::StepOverBtn},
        {"ID_EXE", &TWKMain::MakeEXEBtn}};
    for (const auto& [id, member] : ideButtons) {
        if (id == vsId) {
            (this->*member)();
            return;
        }
    }
    const IdeHandles& handles = m_state.Handles();
    // Of the tool windows, only Properties and Project bring a minimised window back on the
    // up-press; the toolbox and colour palette just hide.
    if (vsId == "ID_PROPERTIES")
        return PropertiesBtn(rsValue);
    if (vsId == "ID_PROJECT")
        return ProjectBtn(rsValue);
    if (vsId == "ID_TOOLBOX")
        return ShowToolWindow(handles.toolbox, rsValue, vsId, false);
    if (vsId == "ID_COLOR")
        return ShowToolWindow(handles.colorPalette, rsValue, vsId, false);
    // The clipboard button has no action.
    if (vsId == "ID_CLIPBRD")
        return;
    if (vsId == "ID_AUTOSAVE")
        return AutoSaveBtn(rsValue);
    // Outside a form designer ID_SETBMK reaches DispatchTool below, as every entry of ToolButtons
    // does.
    if (vsId == "ID_SETBMK" && m_windowKind == FormDesigner) {
        // In a form designer the bookmark goes on the code behind it: switch there first.
        m_subClass3.PostEvent(static_cast<uint32_t>(handles.mainWindow));
        return;
    }
    if (std::find(std::begin(ToolButtons), std::end(ToolButtons), vsId) != std::end(ToolButtons))
        return DispatchTool(vsId, rsValue);
    // Any other id is reported through ReportError with the id.
    m_state.ReportError(1, vsId);
}

void TWKMain::SetBookmarkEvent(uint32_t value)
{
    win::Desktop& desktop = m_state.Desktop();
    HWND main = m_state.Handles().mainWindow;
    // Only the event posted from a form designer carries this value: the main window takes the
    // focus and the keys go to it before the bookmark is set.
    if (value == static_cast<uint32_t>(main)) {
        desktop.SetFocus(main);
        (void)desktop.SendKeys("+{F7}");
    }
    // The window active after the keys is recorded as lastIdeWindow before the tool runs.
    lastIdeWindow = desktop.GetActiveWindow();
    // The button is put back up before the tool runs.
    SetButtonValue("ID_SETBMK", 0);
    DispatchTool("ID_SETBMK", 0);
}

// ---- Buttons and menus by the IDE's state ----

void TWKMain::EnableAllButtons(bool vbEnabled)
{
    // Disabling records the position of each button it disables; buttons already disabled are not
    // recorded, so the later enable leaves them disabled.
    if (!vbEnabled) {
        for (Button& b : m_buttons) {
            if (!b.enabled)
                continue;
            m_savedEnabled.push_back(b.imageIndex);
            b.enabled = 0;
            ShowFace(b.imageIndex, Face::Disabled);
        }
        return;
    }
    // Positions, not pointers, are kept; a position that no longer holds a button is skipped, and
    // each face is redrawn from the button's Value.
    for (int16_t position : m_savedEnabled) {
        if (Button* b = m_buttons.AtPosition(position)) {
            b->enabled = -1;
            ShowFace(position, b->Value ? Face::Down : Face::Up);
        }
    }
    m_savedEnabled.clear();
}

void TWKMain::SetToolbarState()
{
    bool designer = m_windowKind == FormDesigner;
    bool code = m_windowKind == CodeWindow;
    // SetButtonEnable takes -1 for on and 0 for off, the values the buttons' fields hold.
    auto set = [this](std::string_view id, bool on) { SetButtonEnable(id, on ? -1 : 0); };
    auto setAll = [this](bool on) {
        for (Button& b : m_buttons)
            SetButtonEnable(b.id, on ? -1 : 0);
    };
    // Each mode first sets every button and then the exceptions; the later call for an id wins.
    switch (m_state.ideMode) {
    case Design:
        setAll(true);
        for (std::string_view id : {"ID_BREAK", "ID_END", "ID_WATCH", "ID_CALLS"})
            set(id, false);
        // Lock Controls, Menu Editor and Tab Order need a form designer; in a designer the Lock
        // Controls face also follows the IDE's lock state.
        for (std::string_view id : {"ID_LOCKCONTROLS", "ID_MENUEDITOR", "ID_TABSET"})
            set(id, designer);
        if (designer)
            SetButtonValue("ID_LOCKCONTROLS", m_state.lockControlsOn ? -1 : 0);
        set("ID_BREAKPOINT", code);
        set("ID_COMMENT", code);
        break;
    case Run:
        setAll(false);
        for (std::string_view id : {"ID_PROJECT", "ID_BREAK", "ID_END"})
            set(id, true);
        set("ID_BREAKPOINT", code);
        break;
    default: {
        // Break mode keeps the palette button's enable as it was: it is read before setAll clears
        // it and put back if the button exists.
        int16_t palette = GetButtonEnable("ID_ALIGNPAL");
        setAll(false);
        for (std::string_view id : {"ID_OBJECTBROWSER", "ID_PROJECT", "ID_START", "ID_END", "ID_STEPINTO", "ID_STEPOVER"})
            set(id, true);
        for (std::string_view id : {"ID_BREAKPOINT", "ID_WATCH", "ID_COMMENT", "ID_CALLS"})
            set(id, code);
        if (m_buttons.Item("ID_ALIGNPAL"))
            SetButtonEnable("ID_ALIGNPAL", palette);
        break;
    }
    }
}

bool TWKMain::ServerMenuEnabled() const
{
    win::Desktop& desktop = m_state.Desktop();
    HMENU bar = m_state.Handles().menuBar;
    HMENU menu = m_state.menus.tarnwick;
    // Without the bar or the menu, or when the menu is not in the bar, the menu counts as enabled.
    if (!bar || !menu)
        return true;
    for (int i = 0; i < desktop.GetMenuItemCount(bar); ++i) {
        // The greyed or disabled state at the menu's current position decides.
        if (desktop.GetSubMenu(bar, i) == menu)
            return !(desktop.GetMenuState(bar, static_cast<win::UINT>(i), win::MF_BYPOSITION) & (win::MF_GRAYED | win::MF_DISABLED));
    }
    return true;
}

void TWKMain::SetServerMenuEnabled(bool enabled)
{
    win::Desktop& desktop = m_state.Desktop();
    HMENU bar = m_state.Handles().menuBar;
    HMENU menu = m_state.menus.tarnwick;
    if (!bar || !menu)
        return;
    // The menu is found where it is now, whatever the IDE inserted before it.
    for (int i = 0; i < desktop.GetMenuItemCount(bar); ++i) {
        if (desktop.GetSubMenu(bar, i) == menu) {
            // Only the first match is changed; the bar is redrawn whether or not the menu was
            // found.
            desktop.EnableMenuItem(bar, static_cast<win::UINT>(i), win::MF_BYPOSITION | (enabled ? win::MF_ENABLED : win::MF_GRAYED));
            break;
        }
    }
    desktop.DrawMenuBar(m_state.Handles().mainWindow);
}

void TWKMain::EnableMenuCommand(int id, bool enabled)
{
    if (HMENU menu = m_state.menus.tarnwick)
        m_state.Desktop().EnableMenuItem(menu, static_cast<win::UINT>(id), win::MF_BYCOMMAND | (enabled ? win::MF_ENABLED : win::MF_GRAYED));
}

void TWKMain::HideForRun()
{
    // Added to, never replaced: a second start after a break keeps the windows of the first.
    for (forms::Form* form : GetProgram().Forms()) {
        // The toolbar form itself and hidden or windowless forms are not recorded.
        if (form == this || !form->hWnd() || !form->Visible())
            continue;
        if (std::find(m_hiddenAtRun.begin(), m_hiddenAtRun.end(), form->hWnd()) == m_hiddenAtRun.end())
            m_hiddenAtRun.push_back(form->hWnd());
    }
    for (HWND hwnd : m_hiddenAtRun) {
        // Each recorded form that is visible now is hidden, including those kept from an earlier
        // start.
        if (forms::Form* form = GetProgram().FormFromWindow(hwnd); form && form->Visible())
            form->Hide();
    }
}

void TWKMain::ShowHiddenAtRun()
{
    // The list is taken out first, so a HideForRun reached during DoEvents builds a list of its
    // own instead of changing the one being walked.
    std::vector<HWND> hidden = std::move(m_hiddenAtRun);
    m_hiddenAtRun.clear();
    for (HWND hwnd : hidden) {
        // Forms unloaded during the run are skipped; DoEvents after each show lets pending
        // messages run before the next form is shown.
        if (forms::Form* form = GetProgram().FormFromWindow(hwnd); form && form->IsLoaded()) {
            form->Show();
            m_state.Desktop().DoEvents();
        }
    }
}

void TWKMain::SetMenuState()
{
    bool designer = m_windowKind == FormDesigner;
    bool code = m_windowKind == CodeWindow;
    switch (m_state.ideMode) {
    case Design:
        // Design mode shows the forms hidden at the start of the run again and ungreys the
        // server's menu.
        ShowHiddenAtRun();
        greyed = false;
        SetServerMenuEnabled(true);
        EnableMenuCommand(AutoSaveCommand, true);
        EnableMenuCommand(SetBookmarkCommand, designer || code);
        EnableMenuCommand(GotoBookmarkCommand, true);
        EnableMenuCommand(TabOrderCommand, designer);
        break;
    case Run:
        HideForRun();
        greyed = true;
        SetServerMenuEnabled(false);
        // Run mode greys the whole server menu and these four commands.
        for (int id : {AutoSaveCommand, TabOrderCommand, SetBookmarkCommand, GotoBookmarkCommand})
            EnableMenuCommand(id, false);
        break;
    default:
        // Break mode greys the menu, but Set Bookmark stays on in a code window and Goto Bookmark
        // always, as editing works in break mode.
        SetServerMenuEnabled(false);
        greyed = true;
        EnableMenuCommand(AutoSaveCommand, false);
        EnableMenuCommand(TabOrderCommand, false);
        EnableMenuCommand(SetBookmarkCommand, code);
        EnableMenuCommand(GotoBookmarkCommand, true);
        break;
    }
    // Customize follows only whether the IDE's toolbar is shown, in every mode.
    EnableMenuCommand(CustomizeCommand, m_state.ideToolbarShown);
}

// ---- The modal bracket ----

void TWKMain::EnterModalBracket()
{
    // Brackets nest by count; only the outermost Enter saves and disables, so an inner one leaves
    // the saved state alone.
    if (++m_modalDepth != 1)
        return;
    // What the close puts back: in run mode the server's menu was greyed and stays so.
    m_bracketMenuEnabled = ServerMenuEnabled();
    // greyed is saved before it is forced to true, so the close puts back the mode's own value.
    m_bracketGreyed = greyed;
    EnableAllButtons(false);
    SetServerMenuEnabled(false);
    win::Desktop& desktop = m_state.Desktop();
    const IdeHandles& handles = m_state.Handles();
    // The IDE's main, project and toolbox windows and the palette take no input while the bracket
    // is open; null or destroyed handles are skipped.
    for (HWND hwnd : {handles.mainWindow, handles.project, handles.toolbox, paletteWindow}) {
        if (hwnd && desktop.IsWindow(hwnd))
            desktop.EnableWindow(hwnd, false);
    }
    greyed = true;
}

void TWKMain::LeaveModalBracket()
{
    // The depth never goes below zero; the restore runs whenever it ends at zero.
    if (m_modalDepth > 0)
        --m_modalDepth;
    if (m_modalDepth > 0)
        return;
    // Buttons come back from the positions recorded at Enter; then the menu and greyed take their
    // saved values.
    EnableAllButtons(true);
    SetServerMenuEnabled(m_bracketMenuEnabled);
    win::Desktop& desktop = m_state.Desktop();
    const IdeHandles& handles = m_state.Handles();
    for (HWND hwnd : {handles.mainWindow, handles.project, handles.toolbox, paletteWindow}) {
        if (hwnd && desktop.IsWindow(hwnd))
            desktop.EnableWindow(hwnd, true);
    }
    greyed = m_bracketGreyed;
}

// ---- The state timer ----

int16_t TWKMain::ReadWindowKind(int16_t formWindows)
{
    win::Desktop& desktop = m_state.Desktop();
    const IdeHandles& handles = m_state.Handles();
    HWND active = desktop.GetActiveWindow();
    // No active window keeps the last kind.
    if (!active)
        return m_windowKind;
    // A minimised active window counts as other.
    if (desktop.IsIconic(active))
        return OtherWindow;
    // The server's own windows, the IDE main window and the two toolbar rows tell nothing of where
    // the user works, so the last kind stays unless the window it refers to has been minimised.
    bool ownOrToolbar = desktop.GetWindowThreadProcessId(active) == handles.serverThread || active == handles.mainWindow
        || active == m_row0 || active == m_row1;
    if (ownOrToolbar) {
        const WindowList& designers = m_state.Ide().FormWindows();
        // Each list is read at index 1 only once its count is above zero.
        if (m_windowKind == FormDesigner && formWindows > 0 && desktop.IsIconic(designers[1]))
            return OtherWindow;
        if (m_windowKind == CodeWindow) {
            // The code list is refreshed here, only when needed; the caller has already refreshed
            // the form list.
            m_state.Ide().FindCodeWindows();
            const WindowList& code = m_state.Ide().CodeWindows();
            if (code.Count() > 0 && desktop.IsIconic(code[1]))
                return OtherWindow;
        }
        return m_windowKind;
    }
    // Otherwise the active window's class decides.
    std::string className = desktop.GetClassName(active);
    if (ClassContains(className, "ThunderForm") || ClassContains(className, "ThunderMDIForm"))
        return FormDesigner;
    if (ClassContains(className, "VBCodeWin"))
        return CodeWindow;
    return OtherWindow;
}

void TWKMain::StateTimerTick()
{
    win::Desktop& desktop = m_state.Desktop();
    ToolTable& tools = m_state.Tools();
    // While a bookmark jump runs the tick does nothing at all, not even keeping the message box on
    // top.
    if (m_state.bookmarkJumpInProgress)
        return;
    if (m_state.messageBoxShowing) {
        // The server's message box stays above the IDE's windows, which the IDE may raise.
        const char* caption = m_state.messageBoxCaption.empty() ? nullptr : m_state.messageBoxCaption.c_str();
        if (HWND box = desktop.FindWindow("#32770", caption))
            desktop.SetWindowPos(box, win::HWND_TOPMOST, 0, 0, 0, 0, win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    }
    // m_timerBusy keeps a tick from running inside another one; the steps above it run even then.
    if (m_timerBusy)
        return;
    // The tip goes once the cursor has left the areas the tip belongs to.
    if (Tips().TipShowing() && !Tips().IsTipArea(desktop.WindowFromPoint(desktop.CursorPos())))
        HideTip();
    // A flag set further down for a new project is acted on at the start of the next tick.
    if (m_state.gbReloadBookmarks) {
        m_state.gbReloadBookmarks = false;
        RunStep(tools.state.reloadBookmarks);
    }
    m_timerBusy = true;
    int16_t formWindows = m_state.Ide().FindFormWindows();
    m_windowKind = ReadWindowKind(formWindows);

    // While the modal bracket is open the buttons stay disabled; the mode is checked once it closes.
    if (pnCheckVBMode && m_modalDepth == 0) {
        // The request is cleared only when acted on; set during a bracket, it waits for the first
        // tick after the bracket closes.
        pnCheckVBMode = 0;
        SetToolbarState();
        SetMenuState();
        if (m_state.ideMode == Design) {
            if (auto connector = m_state.RegisteredConnector()) {
                vb::CallResult name = com::Call(*connector, "GetProjectFileName");
                std::string fileName = name.Ok() ? name.value.ToString().value_or(std::string()) : std::string();
                // A different project file name means another project: the palette is reset and
                // the bookmarks reload on the next tick. An empty name is compared like any other.
                if (fileName != m_projectFileName) {
                    m_projectFileName = fileName;
                    RunStep(tools.state.resetPalette);
                    m_state.gbReloadBookmarks = true;
                }
            }
        }
    }
    // The palette's enable is recomputed every tick from the mode, the form window count and the
    // window kind.
    RunStep(tools.state.enablePalette, m_state.ideMode, formWindows, m_windowKind);
    // Kind changes are followed only in Design and Break; while greyed, the new kind is recorded
    // but the toolbar and menus are not refreshed.
    if (m_windowKind != lastWindowKind && (m_state.ideMode == Design || m_state.ideMode == Break)) {
        lastWindowKind = m_windowKind;
        if (!greyed) {
            SetToolbarState();
            SetMenuState();
        }
    }
    if (m_state.ideMode == Design && !m_temporarilyUnlocked) {
        HMENU menu = m_state.Handles().subMenus[LockControlsMenu];
        // Only a checked Lock Controls entry counts as on; with no menu the state reads 0, off.
        win::UINT lockState = menu ? desktop.GetMenuState(menu, IdeLockControlsCommand, win::MF_BYCOMMAND) : 0;
        m_state.lockControlsOn = lockState == win::MF_CHECKED;
        int16_t lock = m_state.lockControlsOn ? -1 : 0;
        // lastLockControls is updated only outside a bracket, so a change seen during a dialog is
        // acted on after it closes.
        if (lock != lastLockControls && m_modalDepth == 0) {
            lastLockControls = lock;
            SetToolbarState();
            SetMenuState();
        }
    }
    if (m_state.ideMode == Design) {
        std::string label;
        const WindowList& designers = m_state.Ide().FormWindows();
        // The control name is shown only while the designer at index 1 is active; any other window
        // clears the label.
        if (formWindows > 0 && desktop.GetActiveWindow() == designers[1]) {
            if (auto connector = m_state.RegisteredConnector()) {
                vb::CallResult name = com::Call(*connector, "GetCurrentControlNameLabel");
                if (name.Ok())
                    label = name.value.ToString().value_or(std::string());
            }
        }
        // The caption is written only when it differs.
        if (forms::Label* panel = Label1(); panel && panel->Caption() != label)
            panel->SetCaption(label);
    }
    // The Tip of the Day request from MenuCommand is served here, from the timer, not inside the
    // menu command.
    if (m_state.tipOfTheDayPending) {
        m_state.tipOfTheDayPending = false;
        RunStep(tools.state.showTipOfTheDay);
    }
    // There is no early return after the busy flag is set, so every such tick clears it here.
    m_timerBusy = false;
}

void TWKMain::StopTimer()
{
    // Both the state timer and the AutoSave timer stop.
    if (forms::Timer* timer = Timer1())
        timer->SetEnabled(false);
    if (forms::Timer* timer = TmrAutoSave())
        timer->SetEnabled(false);
}

// ---- Commands at the IDE main window ----

void TWKMain::MenuCommand(int id)
{
    ToolTable& tools = m_state.Tools();
    switch (id) {
    case ide::SaveProject:
    case ide::SaveProjectAs:
        // Bookmarks are written only when they changed, on the same save command.
        if (m_state.gbBookmarksChanged) {
            // A write that fails sets the flag again, so that the next save tries once more.
            m_state.gbBookmarksChanged = false;
            RunStep(tools.state.saveBookmarks);
        }
        // The AutoSave interval starts again once this save has left the project clean.
        m_userSavePending = true;
        return;
    case IdeLockControlsCommand:
        // Lock Controls is flipped here; the state tick later reads the IDE's own check mark.
        m_state.lockControlsOn = !m_state.lockControlsOn;
        return;
    case ide::ToolbarShown:
        // The menu is refreshed because the Customize entry follows this flag.
        m_state.ideToolbarShown = !m_state.ideToolbarShown;
        SetMenuState();
        return;
    case 10001:
        // These server commands are handed to the IDE's file commands, and the call waits for
        // them.
        return SendIdeCommand(ide::SaveFile);
    case 10002:
        return SendIdeCommand(ide::SaveFileAs);
    case 10004:
        return SendIdeCommand(ide::Print);
    case SetBookmarkCommand:
        lastIdeWindow = m_state.Desktop().GetActiveWindow();
        SetButtonValue("ID_SETBMK", 0);
        // The bookmark is read from the code window by keystrokes, which the IDE takes only once it
        // has finished dispatching this command: the tool table's entry runs it after that.
        if (tools.commands.contains(id))
            break;
        return DispatchTool("ID_SETBMK", 0);
    case GotoBookmarkCommand:
        SetButtonValue("ID_GOTOBMK", 0);
        return DispatchTool("ID_GOTOBMK", 0);
    case 10042:
        return m_state.ShowHelp(0);
    case 10043:
        m_state.tipOfTheDayPending = true;
        return;
    case AlignPaletteCommand: {
        // The palette command flips the button, up 0 to -1 or back, and tells the tool the new
        // value.
        int16_t value = GetButtonValue("ID_ALIGNPAL") ? 0 : -1;
        SetButtonValue("ID_ALIGNPAL", value);
        return DispatchTool("ID_ALIGNPAL", value);
    }
    case AutoTabCommand: {
        // -1 means the count is unknown (no connector or a failed call), and only an actual 0
        // stops the command with a message. Example: a form with five controls gives 5 and the
        // tool table's entry runs.
        int32_t count = -1;
        if (auto connector = m_state.RegisteredConnector()) {
            vb::CallResult result = com::Call(*connector, "GetControlsCount");
            if (result.Ok())
                count = result.value.ToLong().value_or(-1);
        }
        if (count == 0) {
            m_state.MessageBox("There are no controls on this form.", 48, "Tab Order");
            return;
        }
        break;
    }
    case AutoSaveCommand: {
        // Flips as the palette does, and AutoSaveBtn also stores the choice.
        int16_t value = pnAutoSave ? 0 : -1;
        SetButtonValue("ID_AUTOSAVE", value);
        return AutoSaveBtn(value);
    }
    case CustomizeCommand:
        return ShowCustomizeDialog(m_state);
    case AboutCommand: {
        auto about = tools.commands.find(id);
        if (about == tools.commands.end() || !about->second)
            return;
        // The About box runs inside the bracket, so the toolbar and the IDE's windows are disabled
        // while it is up.
        EnterModalBracket();
        about->second();
        LeaveModalBracket();
        return;
    }
    default:
        // Unlisted commands fall through to the tool table.
        for (const CommandAsButton& c : CommandsAsButtons) {
            if (c.command == id)
                return DispatchTool(c.button, 0);
        }
        break;
    }
    // Reached by Set Bookmark with an entry, Auto Tab with controls and any unlisted command; a
    // missing or empty entry does nothing.
    auto command = tools.commands.find(id);
    if (command != tools.commands.end() && command->second)
        command->second();
}

// ---- The IDE's context menus ----

HMENU TWKMain::NewSubMenu(std::initializer_list<std::pair<std::string_view, int>> entries)
{
    win::Desktop& desktop = m_state.Desktop();
    HMENU menu = desktop.CreatePopupMenu();
    for (const auto& [text, id] : entries) {
        // A "-" text becomes a separator, all of them sharing SeparatorCommand; the id given with
        // it is ignored.
        if (text == "-")
            desktop.AppendMenu(menu, win::MF_SEPARATOR, SeparatorCommand, "-");
        else
            desktop.AppendMenu(menu, win::MF_STRING, static_cast<win::UINT_PTR>(id), std::string(text));
    }
    return menu;
}

void TWKMain::AppendCodeMenuEntries(HMENU menu, bool breakMode)
{
    win::Desktop& desktop = m_state.Desktop();
    const std::string tab(1, '\b');
    // In break mode the code can be edited, so the entries that edit it (comments, bookmarks,
    // the designers that insert code) and the window entries work there too; only saving waits
    // for design mode. A dialog of the server greys them all the same.
    win::UINT greyedFlag = (breakMode ? m_modalDepth > 0 : greyed) ? win::MF_GRAYED : 0;
    HMENU file = NewSubMenu({{"&Save File" + tab + "Ctrl+S", 10001}, {"Save File &As..." + tab + "Ctrl+A", 10002}, {"-", 0},
        {"&Print..." + tab + "Ctrl+P", 10004}});
    // The entry text differs by mode; EnableEntriesByText matches only the popup names, so it is
    // unaffected.
    HMENU insert = NewSubMenu({{breakMode ? "C&omment and Decomment" : "C&omment/Decomment", 10014},
        {"&Subroutine Header", 10015}, {"&Revision Comments", 10016}});
    HMENU tools = NewSubMenu({{"&Set Bookmark", SetBookmarkCommand}, {"&Goto Bookmark", GotoBookmarkCommand}, {"-", 0},
        {"&Message Box Designer", 10023}, {"Common &Dialog Designer", 10024}, {"&Code Manager", 10026}});
    // The Window submenu ends with a separator; ExtendContextMenu passes it to the appendWindows
    // step to fill.
    HMENU window = NewSubMenu({{"&Cascade Code Windows", 10033}, {"&Tile Code Windows", 10031}, {"-", 0}});
    // The separator and popups go after the IDE's own entries; RemoveContextMenuEntries later
    // deletes them by position.
    desktop.AppendMenu(menu, win::MF_SEPARATOR, SeparatorCommand, "-");
    // File is greyed in any break-mode menu; the others follow greyedFlag.
    desktop.AppendMenu(menu, win::MF_POPUP | (breakMode ? win::MF_GRAYED : greyedFlag), file, "&File");
    desktop.AppendMenu(menu, win::MF_POPUP | greyedFlag, insert, "&Insert");
    desktop.AppendMenu(menu, win::MF_POPUP | greyedFlag, tools, "&Tools");
    desktop.AppendMenu(menu, win::MF_POPUP | greyedFlag, window, "&Window");
}

void TWKMain::AppendDesignerMenuEntries(HMENU menu)
{
    win::Desktop& desktop = m_state.Desktop();
    const std::string tab(1, '\b');
    win::UINT greyedFlag = greyed ? win::MF_GRAYED : 0;
    HMENU file = NewSubMenu({{"&Save File" + tab + "Ctrl+S", 10001}, {"Save File &As..." + tab + "Ctrl+A", 10002}, {"-", 0},
        {"&Print..." + tab + "Ctrl+P", 10004}});
    HMENU tools = NewSubMenu({{"&Set Bookmark", SetBookmarkCommand}, {"&Goto Bookmark", GotoBookmarkCommand}, {"-", 0},
        {"A&lignment Palette", AlignPaletteCommand}, {"&Tab Order", TabOrderCommand}, {"A&uto Tab", AutoTabCommand}});
    // The designer's Window submenu starts empty; ExtendContextMenu fills it through
    // appendWindows.
    HMENU window = desktop.CreatePopupMenu();
    desktop.AppendMenu(menu, win::MF_SEPARATOR, SeparatorCommand, "-");
    desktop.AppendMenu(menu, win::MF_POPUP | greyedFlag, file, "&File");
    desktop.AppendMenu(menu, win::MF_POPUP | greyedFlag, tools, "&Tools");
    desktop.AppendMenu(menu, win::MF_POPUP | greyedFlag, window, "&Window");
}

void TWKMain::EnableEntriesByText(HMENU menu, bool enable, std::initializer_list<std::string_view> texts)
{
    win::Desktop& desktop = m_state.Desktop();
    int count = desktop.GetMenuItemCount(menu);
    for (std::string_view text : texts) {
        for (int i = 0; i < count; ++i) {
            // Texts are matched exactly, ampersand included; only the first matching entry for
            // each text is changed, and a text not found is skipped.
            if (desktop.GetMenuString(menu, static_cast<win::UINT>(i), win::MF_BYPOSITION) == text) {
                desktop.EnableMenuItem(menu, static_cast<win::UINT>(i), win::MF_BYPOSITION | (enable ? win::MF_ENABLED : win::MF_GRAYED));
                break;
            }
        }
    }
}

void TWKMain::ExtendContextMenu(HMENU menu, HWND owner)
{
    win::Desktop& desktop = m_state.Desktop();
    ToolTable& tools = m_state.Tools();
    if (Tips().TipShowing())
        HideTip();
    // A menu owned by the IDE main window has the server's windows menu refreshed through
    // appendWindows.
    if (owner == m_state.Handles().mainWindow)
        RunStep(tools.state.appendWindows, int16_t {3}, static_cast<uintptr_t>(m_state.menus.windows));
    // The server's own menu takes its check marks from the palette button and pnAutoSave each time
    // it opens.
    if (menu == m_state.menus.tarnwick) {
        bool down = GetButtonValue("ID_ALIGNPAL") != 0;
        desktop.CheckMenuItem(menu, AlignPaletteCommand, win::MF_BYCOMMAND | (down ? win::MF_CHECKED : win::MF_UNCHECKED));
        desktop.CheckMenuItem(menu, AutoSaveCommand, win::MF_BYCOMMAND | (pnAutoSave ? win::MF_CHECKED : win::MF_UNCHECKED));
    }
    HWND active = desktop.GetActiveWindow();
    std::string className = active ? desktop.GetClassName(active) : std::string();
    bool enable = !greyed;
    // The code window's menu is known by its own entries, as the designer's is: a menu of the
    // IDE's menu bar opened while a code window stays active is not it.
    auto entryText = [&](int position) { return desktop.GetMenuString(menu, static_cast<win::UINT>(position), win::MF_BYPOSITION); };
    // The remembered handles are checked first; a new menu is recognised by three of the IDE's
    // code-menu entries at fixed positions.
    bool codeMenu = menu == m_codeMenuDesign || menu == m_codeMenuBreak
        || (entryText(0) == "Cu&t" && entryText(4) == "&Instant Watch..." && entryText(7) == "Toggle &Breakpoint");
    if (codeMenu) {
        // Each mode's menu gets the entries once and its handle is remembered, so later openings
        // only re-enable; in break mode they follow only the bracket, not greyed.
        if (m_state.ideMode == Design && !m_codeMenuDesign) {
            AppendCodeMenuEntries(menu, false);
            m_codeMenuDesign = menu;
        } else if (m_state.ideMode == Break && !m_codeMenuBreak) {
            AppendCodeMenuEntries(menu, true);
            m_codeMenuBreak = menu;
        } else if (menu == m_codeMenuDesign) {
            EnableEntriesByText(menu, enable, {"&File", "&Insert", "&Tools", "&Window"});
        } else if (menu == m_codeMenuBreak) {
            EnableEntriesByText(menu, m_modalDepth == 0, {"&Insert", "&Tools", "&Window"});
        }
        HMENU window = 0;
        // The search runs from the end, so the appended Window popup is found before any IDE entry
        // with the same text.
        for (int i = desktop.GetMenuItemCount(menu) - 1; i >= 0 && !window; --i) {
            if (desktop.GetMenuString(menu, static_cast<win::UINT>(i), win::MF_BYPOSITION) == "&Window")
                window = desktop.GetSubMenu(menu, i);
        }
        if (window)
            RunStep(tools.state.appendWindows, int16_t {m_state.ideMode == Design ? int16_t {1} : int16_t {4}},
                static_cast<uintptr_t>(window));
        return;
    }
    if (ClassContains(className, "ThunderForm") || ClassContains(className, "ThunderMDIForm")) {
        if (m_designerMenu == menu) {
            EnableEntriesByText(menu, enable, {"&File", "&Tools", "&Window"});
        } else if (!m_designerMenu && desktop.GetMenuString(menu, 3, win::MF_BYPOSITION).rfind("&Lock C", 0) == 0) {
            m_designerMenu = menu;
            AppendDesignerMenuEntries(menu);
        }
        if (m_designerMenu == menu) {
            // The appended Window popup is the last entry.
            int last = desktop.GetMenuItemCount(menu) - 1;
            if (HMENU window = desktop.GetSubMenu(menu, last))
                RunStep(tools.state.appendWindows, int16_t {2}, static_cast<uintptr_t>(window));
        }
    }
}

void TWKMain::RemoveContextMenuEntries()
{
    win::Desktop& desktop = m_state.Desktop();
    // Positions are deleted from the highest down, so each deletion leaves the lower positions in
    // place.
    for (HMENU* menu : {&m_codeMenuDesign, &m_codeMenuBreak}) {
        if (*menu && desktop.IsMenu(*menu)) {
            for (int position = 17; position >= 12; --position)
                desktop.DeleteMenu(*menu, static_cast<win::UINT>(position), win::MF_BYPOSITION);
        }
        *menu = 0;
    }
    if (m_designerMenu && desktop.IsMenu(m_designerMenu)) {
        for (int position = 12; position >= 7; --position)
            desktop.DeleteMenu(m_designerMenu, static_cast<win::UINT>(position), win::MF_BYPOSITION);
    }
    // The handles are cleared even when the menus are gone, so the next opening appends the
    // entries anew.
    m_designerMenu = 0;
}

} // namespace server::toolbar
