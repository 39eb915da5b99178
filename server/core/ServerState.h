// Everything the server process keeps while it runs: what it runs on, the registered Connector,
// the IDE's windows, the settings, the shared flags and the message-box routine.
#pragma once

#include "platform/win/Types.h"
#include "server/core/Environment.h"
#include "server/core/IdeWindows.h"
#include "server/core/Settings.h"
#include "server/core/SpyControls.h"
#include "server/core/ToolTable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vb {
class Object;
}
namespace forms {
class Program;
}

namespace server {

class Connector;
class HintBox;
class StartupForm;
class WaitForm;

// The program's identity inside its own process.
struct ProgramInfo {
    std::string path;       // "C:\TARNWICK\TARNWICK.EXE"
    std::string programDir; // "C:\TARNWICK", without a final "\"
    int major = 1;
    int minor = 0;
    int revision = 0;
};

// How the IDE was found by StartMeUp.
enum class StartState { NotStarted, Waiting, Running, GaveUp, ShutDown };

// Which menus the start-up added to the IDE, so that the shut-down removes exactly those.
struct IdeMenus {
    win::HMENU tarnwick = 0; // the "Tarn&wick" pop-up in the IDE's menu bar
    win::HMENU windows = 0;  // its "&Windows" pop-up
    bool helpEntriesAdded = false;
};

class ServerState {
public:
    ServerState(ServerEnvironment environment, ProgramInfo program);
    ~ServerState();
    ServerState(const ServerState&) = delete;
    ServerState& operator=(const ServerState&) = delete;

    ServerEnvironment& Environment() { return m_environment; }
    win::Desktop& Desktop() { return m_environment.desktop; }
    const ProgramInfo& Program() const { return m_program; }

    // The Connector on which StartMeUp was called; every tool reaches the bridge through it.
    std::shared_ptr<Connector> RegisteredConnector() const { return m_connector.lock(); }
    void RegisterConnector(const std::shared_ptr<Connector>& connector) { m_connector = connector; }
    void DropConnector() { m_connector.reset(); }

    // The server process's forms runtime: its App and Screen objects and its loaded forms.
    forms::Program& FormsProgram() { return *m_forms; }
    // The server's own forms, made on first use.
    StartupForm& Form2();
    WaitForm& Wait();
    HintBox& Hint();

    // The tool libraries' entries: start-up and shut-down steps, buttons, commands, objects.
    ToolTable& Tools() { return m_tools; }

    IdeWindows& Ide() { return m_ide; }
    IdeHandles& Handles() { return m_ide.Handles(); }
    SettingsStore& Store() { return m_settings; }
    Settings& Values() { return m_settings.Values(); }

    // ---- Shared helpers that need the machine ----
    // The message-box routine: owned by `owner`, or else by the IDE main window; records that a
    // box shows and its caption; returns the number of the button pressed.
    int MessageBox(std::string_view text, int style = 0, std::string_view caption = {}, win::HWND owner = 0);
    // Shows the error report with no icon, an OK button and the caption "Error".
    void ReportError(int32_t code, std::string_view data);
    // The Windows directory with a final "\", empty when it cannot be told.
    std::string GetWindowsDir() const;
    bool FileExists(std::string_view path);
    // 3 for a system of major version 4 or later, 2 for the version 3.95, else 1.
    int16_t GetWinVersion() const;
    // onTop true makes the window topmost; false first brings the front form designer up, then
    // makes the window an ordinary one. Neither moves, sizes or activates it.
    void SetTopmost(win::HWND hwnd, bool onTop);
    // The program's help file: Tarnwick.Hlp in the program directory.
    std::string HelpFile();
    // Opens the help file at a topic.
    void ShowHelp(int32_t contextId);
    // The hint box at a screen point in pixels, and away again.
    void ShowHint(int x, int y, std::string_view text);
    void HideHint();
    // Reopens the IDE's last project when it names one and nothing open is unsaved.
    void RestoreLastProject();

    // The busy state: hourglass, the wait hook and the mouse captured to the toolbar form's
    // window; switching it on while on changes nothing.
    void SetBusy(bool on);
    bool IsBusy() const { return m_busy; }
    bool WaitHookEnabled() const { return m_waitHook.HookEnabled(); }
    // The window that holds the mouse while the server is busy and owns the help.
    win::HWND ToolbarWindow();
    win::HWND captureWindow = 0; // the toolbar form's window, once it is in

    // ---- Shared state ----
    std::string ideCaption;
    StartState startState = StartState::NotStarted;
    IdeMenus menus;
    int16_t ideMode = 1; // 1 design, 2 run, 3 break
    bool ideToolbarShown = false;
    win::Rect ideRect;
    // While the Customize Toolbar dialog is open, and the IDE main window's rectangle then.
    bool customising = false;
    win::Rect customiseRect;
    // Whether the IDE's Lock Controls command is in force, as last read from its menu.
    bool lockControlsOn = false;
    bool shuttingDown = false;
    bool gbAwaitReference = false;
    bool gbAwaitTabOrder = false;
    bool gbBookmarksChanged = false;
    bool gbReloadBookmarks = false;
    bool bookmarkJumpInProgress = false;
    bool tipOfTheDayPending = false;
    bool messageBoxShowing = false;
    std::string messageBoxCaption;

private:
    ServerEnvironment m_environment;
    ProgramInfo m_program;
    // The runtime goes after the forms it runs (members end in reverse order).
    std::unique_ptr<forms::Program> m_ownForms;
    forms::Program* m_forms = nullptr;
    std::unique_ptr<StartupForm> m_form2;
    std::unique_ptr<WaitForm> m_waitForm;
    std::unique_ptr<HintBox> m_hintBox;
    win::HWND m_busyWindow = 0;
    std::weak_ptr<Connector> m_connector;
    IdeWindows m_ide;
    SettingsStore m_settings;
    bool m_busy = false;
    WinHook m_waitHook;
    // Last, so that the libraries' objects end first, while the forms runtime still runs.
    ToolTable m_tools;
};

} // namespace server
