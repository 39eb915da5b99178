// The server's process-wide state and the shared helpers that need the machine.
#include "server/core/ServerState.h"

#include "platform/com/Members.h"
#include "platform/fs/FileSystem.h"
#include "platform/reg/Profile.h"
#include "platform/win/Desktop.h"
#include "server/core/Connector.h"
#include "server/core/Helpers.h"

namespace server {

ServerState::ServerState(ServerEnvironment environment, ProgramInfo program)
    : m_environment(environment)
    , m_program(std::move(program))
    , m_ide(environment.desktop)
    , m_settings(environment.registry, environment.files, m_program.programDir)
    , m_waitHook(environment.desktop, win::WH_MOUSE)
{
    // While the server is busy, presses of the mouse buttons go nowhere.
    m_waitHook.OnMessage = [](const win::HookEvent& event) {
        switch (event.message) {
        case win::WM_LBUTTONDOWN:
        case win::WM_LBUTTONUP:
        case win::WM_LBUTTONDBLCLK:
        case win::WM_RBUTTONDOWN:
        case win::WM_RBUTTONUP:
        case win::WM_RBUTTONDBLCLK:
            return true;
        default:
            return false;
        }
    };
}

ServerState::~ServerState() = default;

int ServerState::MessageBox(std::string_view text, int style, std::string_view caption, win::HWND owner)
{
    if (!owner)
        owner = Handles().mainWindow;
    shownMessageBoxes.push_back({owner, std::string(text), std::string(caption), style});
    bool wasShowing = messageBoxShowing;
    std::string previousCaption = messageBoxCaption;
    messageBoxShowing = true;
    messageBoxCaption = std::string(caption);

    // FIXME: the modal bracket around the box comes with the toolbar.
    int button = win::IDOK;
    if (showMessageBox)
        button = showMessageBox(owner, std::string(text), std::string(caption), style);
    else if (std::optional<int> answer = Desktop().TakeMessageBoxAnswer())
        button = *answer;

    messageBoxShowing = wasShowing;
    messageBoxCaption = previousCaption;
    return button;
}

void ServerState::ReportError(int32_t code, std::string_view data)
{
    MessageBox(ErrorReportText(code, data), 0, "Error", Handles().mainWindow);
}

std::string ServerState::GetWindowsDir() const
{
    // The profile calls know the Windows directory: an empty file name stands for the directory.
    std::string dir = StripNul(m_environment.profile.FilePath(""));
    if (dir.size() > 255)
        dir.resize(255);
    return dir.empty() ? dir : AddBackslash(dir);
}

bool ServerState::FileExists(std::string_view path)
{
    if (path.empty())
        return false;
    vb::Expected<std::string> found = m_environment.files.Dir(path);
    return found && !found->empty();
}

int16_t ServerState::GetWinVersion() const
{
    win::OSVERSIONINFO info;
    if (!m_environment.desktop.GetVersionEx(info))
        return 1;
    if (info.dwMajorVersion > 3)
        return 3;
    if (info.dwMinorVersion == 95)
        return 2;
    return 1;
}

void ServerState::SetTopmost(win::HWND hwnd, bool onTop)
{
    win::Desktop& desktop = Desktop();
    constexpr win::UINT flags = win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE;
    if (onTop) {
        desktop.SetWindowPos(hwnd, win::HWND_TOPMOST, 0, 0, 0, 0, flags);
        return;
    }
    if (win::HWND designer = m_ide.FormWindows()[1])
        desktop.SetWindowPos(designer, win::HWND_TOP, 0, 0, 0, 0, flags);
    desktop.SetWindowPos(hwnd, win::HWND_NOTOPMOST, 0, 0, 0, 0, flags);
}

void ServerState::ShowHelp(int32_t contextId)
{
    helpRequests.emplace_back(helpFile, contextId);
    // FIXME: the owner is the toolbar form TWKMain once it is in.
    if (showHelp)
        showHelp(captureWindow, helpFile, contextId);
}

void ServerState::RestoreLastProject()
{
    std::string name = LastProjectName(m_environment.profile, GetWindowsDir());
    if (name.empty())
        return;
    std::shared_ptr<Connector> connector = RegisteredConnector();
    if (!connector)
        return;
    // A project with unsaved changes is never replaced; nor is one whose state cannot be told.
    vb::CallResult dirty = com::Call(*connector, "GetAllProjectIsDirty");
    if (!dirty.Ok() || dirty.value.ToBoolean().value_or(vb::True) != vb::False)
        return;
    com::Call(*connector, "LoadProject", name);
}

void ServerState::SetBusy(bool on)
{
    if (on == m_busy)
        return;
    m_busy = on;
    win::Desktop& desktop = Desktop();
    // FIXME: the hourglass pointer (and the default one back) comes with the forms' Screen object.
    if (on) {
        std::vector<win::ThreadId> threads {desktop.GetCurrentThreadId()};
        if (Handles().thread)
            threads.push_back(Handles().thread);
        m_waitHook.SetThreads(std::move(threads));
        m_waitHook.SetHookEnabled(true);
        if (captureWindow)
            desktop.SetCapture(captureWindow);
    } else {
        m_waitHook.SetHookEnabled(false);
        if (captureWindow && desktop.GetCapture() == captureWindow)
            desktop.ReleaseCapture();
    }
}

} // namespace server
