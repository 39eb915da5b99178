// StartMeUp with its wait for the IDE main window, the start-up and shut-down orders, and the
// server's menus in the IDE.
#include "server/core/StartUp.h"

#include "platform/com/Members.h"
#include "platform/forms/Program.h"
#include "platform/forms/Timer.h"
#include "platform/win/Desktop.h"
#include "server/core/Connector.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"

namespace server {

namespace {

// Between two searches for the IDE main window the IDE gets this long to make it.
constexpr uint32_t MainWindowPollMs = 10;
// The height the IDE main window gets back when the server's toolbar rows leave it.
constexpr int RestoredIdeHeight = 74;

// Follows GW_CHILD to the first child, then GW_HWNDNEXT n-1 times. For n of 3 it returns the first
// child's next sibling's next sibling. An n of 1 or less returns the first child. A parent with
// fewer than n children gives 0, because the loop stops on a null handle.
win::HWND NthChild(win::Desktop& desktop, win::HWND parent, int n)
{
    win::HWND child = desktop.GetWindow(parent, win::GW_CHILD);
    for (int i = 1; i < n && child; ++i)
        child = desktop.GetWindow(child, win::GW_HWNDNEXT);
    return child;
}

// Appends the entries in their order. An entry is a separator only when it has both SeparatorId
// and the text "-". An id of 0 attaches the given popup handle as a sub-menu. Every other entry
// becomes a string item whose id is the command it sends.
void AppendEntries(win::Desktop& desktop, win::HMENU menu, std::span<const IdeMenuEntry> entries, win::HMENU popup)
{
    for (const IdeMenuEntry& entry : entries) {
        if (entry.id == SeparatorId && entry.text == "-")
            desktop.AppendMenu(menu, win::MF_SEPARATOR, SeparatorId, "-");
        else if (entry.id == 0)
            desktop.AppendMenu(menu, win::MF_POPUP, popup, std::string(entry.text));
        else
            desktop.AppendMenu(menu, win::MF_STRING, entry.id, std::string(entry.text));
    }
}

// Form2's load: wait until the IDE main window is known, then arm Timer1.
void WaitForMainWindow(ServerState& state, win::ThreadId ideThread)
{
    // The IDE may still be making its main window: search its thread's windows again after each
    // pass of pending messages, for as long as a person would wait.
    win::Desktop& desktop = state.Desktop();
    // The handle found here is the one that RunStartUp, the menus and the shut-down all use later.
    IdeHandles& handles = state.Handles();
    // The deadline is fixed once. At 30000 ms with a 10 ms sleep, the loop makes at most about
    // 3000 passes, fewer when DoEvents takes time.
    uint64_t deadline = desktop.GetClock().Now() + MainWindowWaitMs;
    for (;;) {
        // The search runs again on every pass, so a window that is found and then destroyed before
        // the IsWindow test is not kept.
        handles.mainWindow = state.Ide().FindMainWindow(ideThread);
        desktop.DoEvents();
        // A handle counts only when it is non-zero and still names a live window.
        if (handles.mainWindow && desktop.IsWindow(handles.mainWindow))
            break;
        // When time runs out, the handle is cleared and the state becomes GaveUp. OnStartupTimer
        // then skips RunStartUp and only closes the splash.
        if (desktop.GetClock().Now() >= deadline) {
            handles.mainWindow = 0;
            state.startState = StartState::GaveUp;
            state.MessageBox(NoMainWindowText, 16, "Tarnwick");
            break;
        }
        desktop.Sleep(MainWindowPollMs);
    }
    // The timer is armed whether or not the window was found, so its tick always comes and Form2
    // is always unloaded.
    if (forms::Timer* timer = state.Form2().Timer1())
        timer->SetEnabled(true);
}

// The first tick of Timer1 on Form2.
void OnStartupTimer(ServerState& state)
{
    // Disabling the timer before anything else makes it fire only once, even though the start-up
    // pumps messages.
    StartupForm& form2 = state.Form2();
    if (forms::Timer* timer = form2.Timer1())
        timer->SetEnabled(false);
    // Only the Waiting state set by StartMeUp runs the start-up. GaveUp takes the other branch.
    if (state.startState == StartState::Waiting) {
        RunStartUp(state);
    } else if (auto connector = state.RegisteredConnector()) {
        // Without the IDE main window the server only lets the add-in's splash go, so that the
        // IDE goes on without it.
        com::Call(*connector, "CloseSplash");
    }
    // Form2 is unloaded on both branches once its single tick is done.
    form2.Unload();
}

} // namespace

// Call order: the connector is registered, the handlers are attached, and then Load runs the wait.
// The timer tick later runs RunStartUp or closes the splash.
void StartMeUp(ServerState& state, Connector& connector)
{
    // shared_from_this needs the connector to be owned by a std::shared_ptr already, or it throws.
    state.RegisterConnector(connector.shared_from_this());
    state.startState = StartState::Waiting;

    StartupForm& form2 = state.Form2();
    win::ThreadId ideThread = static_cast<win::ThreadId>(connector.IdeThread());
    // Both handlers are set before Load, which raises Form_Load. They capture state by reference,
    // so state must outlive Form2.
    form2.Form_Load = [&state, ideThread] { WaitForMainWindow(state, ideThread); };
    if (forms::Timer* timer = form2.Timer1())
        timer->OnTimer = [&state] { OnStartupTimer(state); };
    form2.Load();
}

// Steps run in their numbered order. Later steps read the handles that earlier ones fill: the main
// window from the wait, the project window from step 9, and the menu bar from step 11. An empty
// tool step is skipped by RunStep.
void RunStartUp(ServerState& state)
{
    win::Desktop& desktop = state.Desktop();
    IdeHandles& handles = state.Handles();
    IdeWindows& ide = state.Ide();
    ToolTable& tools = state.Tools();

    state.FormsProgram().GetApp().HelpFile = state.Program().programDir + "\\Tarnwick.Hlp"; // 1
    RunStep(tools.createBookmarkManager);                                                 // 2
    // This needs handles.mainWindow from WaitForMainWindow. The start-up runs only when that wait
    // succeeded.
    handles.thread = desktop.GetWindowThreadProcessId(handles.mainWindow);                // 3
    // The Paste button and PasteClick act only while ideMode is 1.
    state.ideMode = 1;                                                                    // 4
    RunStep(tools.toolbar.load);                                                          // 5
    state.Store().LoadSettings();                                                         // 6
    // The tip window is loaded here but not shown. Step 24 only marks it pending.
    if (state.Values().startupTips == 1)                                                  // 7
        RunStep(tools.loadTipOfTheDay);
    RunStep(tools.layout.loadPalette);                                                    // 8
    ide.FindToolWindows();                                                                // 9
    // The project list is the project window's first child, or 0 when FindToolWindows found no
    // project window.
    handles.projectList = handles.project ? desktop.GetWindow(handles.project, win::GW_CHILD) : 0;
    RunStep(tools.toolbar.watchToolbox);                                                  // 10

    // With false, GetSystemMenu returns the copy that can be changed. RemoveIdeMenus reverts it
    // with true.
    handles.systemMenu = desktop.GetSystemMenu(handles.mainWindow, false);                // 11
    handles.menuBar = desktop.GetMenu(handles.mainWindow);
    // Each slot takes the sub-menu at its position. All slots stay 0 without a menu bar.
    // BuildIdeMenus and RemoveIdeMenus treat slot 7 as Help.
    for (int i = 0; i < static_cast<int>(handles.subMenus.size()); ++i)
        handles.subMenus[i] = handles.menuBar ? desktop.GetSubMenu(handles.menuBar, i) : 0;
    handles.serverThread = desktop.GetCurrentThreadId();                                  // 12
    // This has to follow step 11, because it needs the menu bar and the Help slot.
    BuildIdeMenus(state);                                                                 // 13

    // The form is hidden before the IDE window is measured.
    RunStep(tools.toolbar.showForm, false);                                               // 14
    state.ideRect = desktop.WindowRect(handles.mainWindow);
    // With, for example, a caption of 18, frames of 4 and a menu of 19, this gives 18 + 8 + 19 + 1
    // = 46. The IDE toolbar counts as shown when the window is taller than 51.
    int frameAndMenu = desktop.GetSystemMetrics(win::SM_CYCAPTION) + 2 * desktop.GetSystemMetrics(win::SM_CYFRAME)
        + desktop.GetSystemMetrics(win::SM_CYMENU) + 1;
    state.ideToolbarShown = frameAndMenu + 5 < state.ideRect.Height();

    // The IDE's own toolbar is its main window's third child before the server's rows join it.
    handles.ideToolbar = NthChild(desktop, handles.mainWindow, 3);                        // 15
    // The IDE toolbar is hidden only after the server's rows are docked. ShutMeDown shows it
    // again.
    RunStep(tools.toolbar.dockRows);
    if (handles.ideToolbar)
        desktop.ShowWindow(handles.ideToolbar, win::SW_HIDE);

    RunStep(tools.toolbar.showForm, true);                                                // 16
    // At most 80 characters of the caption are kept.
    state.ideCaption = desktop.GetWindowText(handles.mainWindow, 80);
    ide.FindCodeWindows();                                                                // 17
    RunStep(tools.toolbar.watchToolWindows);                                              // 18
    RunStep(tools.toolbar.startHooks);                                                    // 19
    RunStep(tools.toolbar.showToolWindowButtons);                                         // 20

    RunStep(tools.toolbar.showForm, false);                                               // 21
    state.gbReloadBookmarks = true;
    desktop.SetFocus(handles.mainWindow);
    // ShutMeDown checks Running to decide whether to close code windows, restore the window and
    // save settings.
    state.startState = StartState::Running;

    // The splash closes only after the start-up has finished.
    if (auto connector = state.RegisteredConnector())                                     // 22
        com::Call(*connector, "CloseSplash");
    if (state.Values().restoreLastProject == 1)                                           // 23
        state.RestoreLastProject();
    if (state.Values().startupTips == 1)                                                  // 24
        state.tipOfTheDayPending = true;
}

// Steps run in their numbered order. The timer stops before anything is released, and the
// connector is dropped last.
void ShutMeDown(ServerState& state)
{
    win::Desktop& desktop = state.Desktop();
    IdeHandles& handles = state.Handles();
    // This is read before any step runs, so the later steps test whether the start-up actually
    // finished.
    bool started = state.startState == StartState::Running;

    RunStep(state.Tools().toolbar.stopTimer);                                             // 1
    state.shuttingDown = true;
    RunStep(state.Tools().picture.unloadCapture);                                         // 2
    // A hundred message passes let the messages left by unloading Picture Capture run before
    // memory is released.
    for (int i = 0; i < 100; ++i)                                                         // 3
        desktop.DoEvents();
    RunStep(state.Tools().layout.releaseMemory);                                          // 4
    RunStep(state.Tools().toolbar.removeContextMenuEntries);                              // 5
    // Code windows are closed only after a finished start-up. Each gets SC_CLOSE through a
    // synchronous SendMessage.
    if (started) {                                                                        // 6
        state.Ide().FindCodeWindows();
        const WindowList& codeWindows = state.Ide().CodeWindows();
        // CodeWindows is indexed from 1 up to Count.
        for (int i = 1; i <= codeWindows.Count(); ++i)
            desktop.SendMessage(codeWindows[i], win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
    }
    RemoveIdeMenus(state);                                                                // 7, 8
    RunStep(state.Tools().toolbar.releaseMainWindow);                                     // 9
    RunStep(state.Tools().toolbar.unload);                                                // 10
    // Left, top and width come from ideRect, which only a finished start-up records. The height
    // goes back to 74.
    if (started && desktop.IsWindow(handles.mainWindow)) {                                // 11
        desktop.MoveWindow(handles.mainWindow, state.ideRect.left, state.ideRect.top, state.ideRect.Width(), RestoredIdeHeight);
        if (handles.ideToolbar)
            desktop.ShowWindow(handles.ideToolbar, win::SW_SHOW);
    }
    state.FormsProgram().UnloadAll();                                                     // 12
    // A settings save that fails stays in the registry, which writes it with its next change.
    if (started)                                                                          // 13
        (void)state.Store().SaveSettings();
    desktop.DoEvents();                                                                   // 14
    desktop.DoEvents();
    // The connector is dropped after two more message passes, and the state becomes ShutDown after
    // that.
    state.DropConnector();
    state.startState = StartState::ShutDown;
}

void TerminateConnector(ServerState& state)
{
    // The tooltip window is released first, then two message passes let its pending messages run.
    RunStep(state.Tools().toolbar.releaseTooltipWindow);
    state.Desktop().DoEvents();
    state.Desktop().DoEvents();
}

void NewProjectEvent(ServerState& state)
{
    // The flag asks for the bookmarks to be reloaded, and the alignment palette's records are
    // cleared.
    state.gbReloadBookmarks = true;
    RunStep(state.Tools().layout.clearMemory);
}

void ShowCodeManagerModal(ServerState& state)
{
    // The enter and leave steps run even when the Code Manager step is empty.
    RunStep(state.Tools().toolbar.enterModalBracket);
    RunStep(state.Tools().showCodeManagerModal);
    RunStep(state.Tools().toolbar.leaveModalBracket);
}

void BuildIdeMenus(ServerState& state)
{
    win::Desktop& desktop = state.Desktop();
    IdeHandles& handles = state.Handles();
    // Without a menu bar nothing is built: the menu handles stay 0 and helpEntriesAdded stays
    // false.
    if (!handles.menuBar)
        return;
    IdeMenus& menus = state.menus;
    // The Windows pop-up is built first because its handle fills the id-0 entry of the server's
    // pop-up.
    menus.windows = desktop.CreatePopupMenu();
    AppendEntries(desktop, menus.windows, WindowsMenu, 0);
    menus.tarnwick = desktop.CreatePopupMenu();
    AppendEntries(desktop, menus.tarnwick, TarnwickMenu, menus.windows);
    desktop.InsertMenu(handles.menuBar, TarnwickMenuPosition, win::MF_BYPOSITION | win::MF_POPUP, menus.tarnwick,
        std::string(TarnwickMenuText));
    // helpEntriesAdded is set only when a Help sub-menu exists, so RemoveIdeMenus touches Help
    // only after entries were added to it.
    if (win::HMENU help = handles.subMenus[7]) {
        AppendEntries(desktop, help, HelpMenuAdditions, 0);
        menus.helpEntriesAdded = true;
    }
    desktop.DrawMenuBar(handles.mainWindow);
}

void RemoveIdeMenus(ServerState& state)
{
    win::Desktop& desktop = state.Desktop();
    IdeHandles& handles = state.Handles();
    IdeMenus& menus = state.menus;
    if (menus.helpEntriesAdded && handles.subMenus[7]) {
        // Separators cannot be found by their identifier: the one added goes by its position,
        // just before the first entry added after it.
        win::HMENU help = handles.subMenus[7];
        int separator = -1;
        // The scan starts at 1 because it tests the item before i. The last separator that
        // directly precedes the first added entry wins.
        for (int i = 1; i < desktop.GetMenuItemCount(help); ++i) {
            if (desktop.GetMenuItemID(help, i) == HelpMenuAdditions[1].id
                && (desktop.GetMenuState(help, static_cast<win::UINT>(i - 1), win::MF_BYPOSITION) & win::MF_SEPARATOR))
                separator = i - 1;
        }
        // Added items are deleted by command id. Separators are skipped because they all share one
        // id.
        for (const IdeMenuEntry& entry : HelpMenuAdditions) {
            if (entry.id != SeparatorId)
                desktop.DeleteMenu(help, entry.id, win::MF_BYCOMMAND);
        }
        // The separator is deleted after the others. They were appended after it, so its position
        // has not changed.
        if (separator >= 0)
            desktop.DeleteMenu(help, static_cast<win::UINT>(separator), win::MF_BYPOSITION);
        menus.helpEntriesAdded = false;
    }
    // Passing true resets the system menu to its default.
    if (handles.mainWindow && desktop.IsWindow(handles.mainWindow) && handles.systemMenu)
        desktop.GetSystemMenu(handles.mainWindow, true);
    // The pop-up is taken away where it is now, so that nothing of the IDE's own goes with it.
    if (menus.tarnwick && handles.menuBar) {
        int count = desktop.GetMenuItemCount(handles.menuBar);
        for (int i = 0; i < count; ++i) {
            // The pop-up is found by its handle at whatever position it now has. Only the first
            // match is removed.
            if (desktop.GetSubMenu(handles.menuBar, i) == menus.tarnwick) {
                // Deleting a pop-up item also destroys its menu, and with it the Windows pop-up
                // inside it.
                desktop.DeleteMenu(handles.menuBar, static_cast<win::UINT>(i), win::MF_BYPOSITION);
                break;
            }
        }
        // Both handles are cleared even when the pop-up was not found, so a second call does
        // nothing here.
        menus.tarnwick = 0;
        menus.windows = 0;
    }
    if (handles.mainWindow && desktop.IsWindow(handles.mainWindow))
        desktop.DrawMenuBar(handles.mainWindow);
}

} // namespace server
