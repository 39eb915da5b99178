// The server's process-wide state and the shared helpers that need the machine.
#include "server/core/ServerState.h"

#include "platform/com/Members.h"
#include "platform/forms/Program.h"
#include "platform/fs/FileSystem.h"
#include "platform/reg/Profile.h"
#include "platform/shell/FormsDialogs.h"
#include "platform/shell/Help.h"
#include "platform/shell/MessageBox.h"
#include "platform/win/Desktop.h"
#include "server/core/Connector.h"
#include "server/core/Helpers.h"
#include "server/core/ServerForms.h"

namespace server {

ServerState::ServerState(ServerEnvironment environment, ProgramInfo program)
    : m_environment(environment)
    , m_program(std::move(program))
    , m_ide(environment.desktop)
    , m_settings(environment.registry, environment.files, m_program.programDir)
    , m_waitHook(environment.desktop, win::WH_MOUSE)
{
    // The process's forms runtime: the one the process already has, or one of the server's own.
    win::ProcessId process = environment.desktop.GetCurrentProcessId();
    m_forms = forms::Program::Of(environment.desktop, process);
    if (!m_forms) {
        m_ownForms = std::make_unique<forms::Program>(environment.desktop, process, &environment.files);
        m_forms = m_ownForms.get();
    }
    // The common dialogs and help calls of the server's forms are the system's own windows.
    if (!m_forms->Dialogs())
        m_forms->SetDialogService(std::make_shared<shell::FormsDialogService>(environment.desktop));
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

ServerState::~ServerState()
{
    m_tools = {};
    m_form2.reset();
    m_waitForm.reset();
    m_hintBox.reset();
    if (m_busyWindow && Desktop().IsWindow(m_busyWindow))
        Desktop().DestroyWindow(m_busyWindow);
}

StartupForm& ServerState::Form2()
{
    if (!m_form2)
        m_form2 = std::make_unique<StartupForm>(*m_forms);
    return *m_form2;
}

WaitForm& ServerState::Wait()
{
    if (!m_waitForm)
        m_waitForm = std::make_unique<WaitForm>(*m_forms);
    return *m_waitForm;
}

HintBox& ServerState::Hint()
{
    if (!m_hintBox)
        m_hintBox = std::make_unique<HintBox>(*m_forms);
    return *m_hintBox;
}

void ServerState::ShowHint(int x, int y, std::string_view text) { Hint().ShowHint(x, y, text); }

void ServerState::HideHint()
{
    if (m_hintBox)
        m_hintBox->HideHint();
}

int ServerState::MessageBox(std::string_view text, int style, std::string_view caption, win::HWND owner)
{
    if (!owner)
        owner = Handles().mainWindow;
    // The state timer keeps a box that shows topmost; it finds it by its caption.
    bool wasShowing = messageBoxShowing;
    std::string previousCaption = messageBoxCaption;
    messageBoxShowing = true;
    messageBoxCaption = std::string(caption);

    RunStep(m_tools.toolbar.enterModalBracket);
    int button = shell::MessageBox(Desktop(), owner, text, caption, static_cast<uint32_t>(style));
    RunStep(m_tools.toolbar.leaveModalBracket);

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

std::string ServerState::HelpFile()
{
    std::string& file = m_forms->GetApp().HelpFile;
    if (file.empty())
        file = m_program.programDir + "\\Tarnwick.Hlp";
    return file;
}

void ServerState::ShowHelp(int32_t contextId)
{
    shell::WinHelp(Desktop(), ToolbarWindow(), HelpFile(), shell::HELP_CONTEXT, static_cast<uint32_t>(contextId));
}

win::HWND ServerState::ToolbarWindow()
{
    if (captureWindow && Desktop().IsWindow(captureWindow))
        return captureWindow;
    // FIXME: the toolbar form TWKMain holds the mouse and owns the help once it is in; until
    // then a hidden window of the server's own thread stands in for it.
    if (!m_busyWindow || !Desktop().IsWindow(m_busyWindow)) {
        constexpr const char* ClassName = "TarnwickToolbarStandIn";
        if (!Desktop().GetClassInfo(ClassName))
            Desktop().RegisterClass(ClassName, {}, 0, std::nullopt);
        m_busyWindow = Desktop().CreateWindowEx(0, ClassName, "TWKMain", win::WS_POPUP, 0, 0, 0, 0);
    }
    return m_busyWindow;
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
    forms::Screen& screen = m_forms->GetScreen();
    win::HWND holder = ToolbarWindow();
    if (on) {
        screen.SetMousePointer(forms::vbHourglass);
        std::vector<win::ThreadId> threads {desktop.GetCurrentThreadId()};
        if (Handles().thread)
            threads.push_back(Handles().thread);
        m_waitHook.SetThreads(std::move(threads));
        m_waitHook.SetHookEnabled(true);
        desktop.SetCapture(holder);
    } else {
        screen.SetMousePointer(forms::vbDefault);
        m_waitHook.SetHookEnabled(false);
        if (desktop.GetCapture() == holder)
            desktop.ReleaseCapture();
    }
}

} // namespace server
