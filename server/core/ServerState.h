// Everything the server process keeps while it runs: what it runs on, the registered Connector,
// the IDE's windows, the settings, the shared flags and the message-box routine.
#pragma once

#include "platform/win/Types.h"
#include "server/core/Environment.h"
#include "server/core/IdeWindows.h"
#include "server/core/Settings.h"
#include "server/core/SpyControls.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vb {
class Object;
}

namespace server {

class Connector;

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

// One message box as the routine showed it.
struct ShownMessageBox {
    win::HWND owner = 0;
    std::string text;
    std::string caption;
    int style = 0;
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
    // Opens the help file at a topic.
    void ShowHelp(int32_t contextId);
    // Reopens the IDE's last project when it names one and nothing open is unsaved.
    void RestoreLastProject();

    // The busy state: hourglass, the wait hook and the mouse captured to captureWindow.
    void SetBusy(bool on);
    bool IsBusy() const { return m_busy; }
    win::HWND captureWindow = 0; // the toolbar form's window

    // ---- Shared state ----
    std::string helpFile;
    win::HWND startupForm = 0; // the hidden form whose timer runs the start-up
    std::string ideCaption;
    StartState startState = StartState::NotStarted;
    IdeMenus menus;
    int16_t ideMode = 1; // 1 design, 2 run, 3 break
    bool ideToolbarShown = false;
    win::Rect ideRect;
    bool shuttingDown = false;
    bool gbAwaitReference = false;
    bool gbAwaitTabOrder = false;
    bool gbBookmarksChanged = false;
    bool gbReloadBookmarks = false;
    bool tipOfTheDayPending = false;
    bool messageBoxShowing = false;
    std::string messageBoxCaption;
    std::vector<ShownMessageBox> shownMessageBoxes;

    // How a message box is put on the screen; returns the button pressed. Left empty, the
    // scripted user's queued answer (or OK) is taken.
    std::function<int(win::HWND owner, const std::string& text, const std::string& caption, int style)> showMessageBox;
    // How the help file is opened; left empty, the request is only recorded.
    std::function<void(win::HWND owner, const std::string& file, int32_t contextId)> showHelp;
    std::vector<std::pair<std::string, int32_t>> helpRequests;

private:
    ServerEnvironment m_environment;
    ProgramInfo m_program;
    std::weak_ptr<Connector> m_connector;
    IdeWindows m_ide;
    SettingsStore m_settings;
    bool m_busy = false;
    WinHook m_waitHook;
};

} // namespace server
