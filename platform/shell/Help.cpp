// Help calls: recorded, and shown in one help window per help file, owned by a help process of
// its own as the system's help program would be.
#include "platform/shell/Help.h"

#include "platform/fs/FileSystem.h"
#include "platform/gfx/SystemColors.h"
#include "platform/shell/Shell.h"
#include "platform/win/Desktop.h"

#include <cctype>

namespace shell {

using namespace win;

namespace {

std::string FileNamePart(std::string_view path)
{
    size_t slash = path.find_last_of("\\/:");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Upper(std::string_view s)
{
    std::string out;
    for (char c : s)
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

class HelpWindow : public Window {
public:
    explicit HelpWindow(std::string fileKey) : m_fileKey(std::move(fileKey)) { }
    const std::string& FileKey() const { return m_fileKey; }
    void SetTopic(std::string file, std::string topic)
    {
        m_file = std::move(file);
        m_topic = std::move(topic);
    }

protected:
    LRESULT WndProc(Message& msg) override
    {
        switch (msg.message) {
        case WM_PAINT: {
            PaintContext pc(*this);
            gfx::Painter& p = pc.Painter();
            Rect client;
            Desk().GetClientRect(Handle(), client);
            p.SetBkMode(gfx::BkMode::Transparent);
            p.SetTextColor(gfx::RGB(0, 128, 0));
            gfx::FontSpec heading;
            heading.size = 12;
            heading.bold = true;
            p.SetFont(heading);
            Rect line = Rect::FromSize(12, 10, client.Width() - 24, 24);
            p.DrawText(line, m_topic, gfx::DT_LEFT | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
            p.SetFont(gfx::FontSpec {});
            p.SetTextColor(gfx::SystemColor(gfx::COLOR_WINDOWTEXT));
            line = Rect::FromSize(12, 42, client.Width() - 24, 16);
            p.DrawText(line, "Help file: " + m_file, gfx::DT_LEFT | gfx::DT_SINGLELINE | gfx::DT_NOPREFIX);
            return 0;
        }
        case WM_CLOSE:
            Desk().DestroyWindow(Handle());
            return 0;
        default:
            return DefWindowProc(msg);
        }
    }

private:
    std::string m_fileKey;
    std::string m_file;
    std::string m_topic;
};

// The help file as the help program finds it: as given, else in the Windows and help folders.
std::optional<std::string> LocateHelpFile(Shell& shell, std::string_view file)
{
    fs::FileSystem* files = shell.Files();
    if (!files || file.empty())
        return std::nullopt;
    std::string name(file);
    if (files->FileExists(name))
        return name;
    if (name.find_first_of("\\/:") == std::string::npos)
        for (const char* folder : {"C:\\WINDOWS\\", "C:\\WINDOWS\\HELP\\"})
            if (files->FileExists(folder + name))
                return folder + name;
    return std::nullopt;
}

ThreadId HelpThread(Desktop& desktop, Shell& shell)
{
    if (!shell.HelpProcess() || !desktop.IsProcessAlive(shell.HelpProcess()))
        shell.SetHelpProcess(desktop.CreateProcess("WINHELP", "C:\\WINDOWS"));
    return desktop.GetProcessThread(shell.HelpProcess());
}

void ShowTopic(Desktop& desktop, Shell& shell, const std::string& file, const std::string& topic)
{
    ThreadId thread = HelpThread(desktop, shell);
    Desktop::ThreadScope scope(desktop, thread);
    if (!desktop.GetClassInfo(HelpWindowClassName))
        desktop.RegisterClass(WindowClass {HelpWindowClassName, 0, gfx::RGB(255, 255, 255), {}});
    std::string caption = FileNamePart(file) + " - " + topic;
    HWND hwnd = FindHelpWindow(desktop, file);
    if (!hwnd) {
        hwnd = desktop.CreateWindowEx(std::make_unique<HelpWindow>(Upper(FileNamePart(file))), 0, HelpWindowClassName, caption,
            WS_OVERLAPPEDWINDOW, 120, 80, 520, 380, 0);
        if (!hwnd)
            return;
    }
    if (auto* w = desktop.GetWindowAs<HelpWindow>(hwnd))
        w->SetTopic(file, topic);
    desktop.SetWindowText(hwnd, caption);
    desktop.InvalidateRect(hwnd, nullptr, true);
    desktop.ShowWindow(hwnd, SW_SHOWNORMAL);
}

bool Help(Desktop& desktop, HWND owner, std::string_view file, uint32_t command, uint32_t data, std::string_view keyword)
{
    Shell& shell = Shell::Of(desktop);
    HelpCall call {owner, std::string(file), command, data, std::string(keyword), false};

    if (command == HELP_QUIT) {
        std::vector<HWND> closing;
        if (!file.empty()) {
            if (HWND h = FindHelpWindow(desktop, file))
                closing.push_back(h);
        } else if (shell.HelpProcess()) {
            desktop.EnumThreadWindows(desktop.GetProcessThread(shell.HelpProcess()), [&](HWND h) {
                closing.push_back(h);
                return true;
            });
        }
        for (HWND h : closing)
            desktop.SendMessage(h, WM_CLOSE);
        call.succeeded = true;
        shell.AddHelpCall(std::move(call));
        return true;
    }

    std::string topic;
    bool shows = true;
    switch (command) {
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP:
        topic = "Topic " + std::to_string(data);
        break;
    case HELP_CONTENTS:
    case HELP_FORCEFILE:
        topic = "Contents";
        break;
    case HELP_HELPONHELP:
        topic = "How to Use Help";
        break;
    case HELP_KEY:
        topic = "Keyword: " + std::string(keyword);
        break;
    case HELP_PARTIALKEY:
        topic = "Search: " + std::string(keyword);
        break;
    case HELP_COMMAND:
        topic = "Macro: " + std::string(keyword);
        break;
    case HELP_SETCONTENTS:
    case HELP_SETWINPOS:
        shows = false;
        break;
    default:
        shell.AddHelpCall(std::move(call));
        return false;
    }

    std::optional<std::string> located = command == HELP_HELPONHELP ? std::optional<std::string>("C:\\WINDOWS\\WINHELP.HLP")
                                                                     : LocateHelpFile(shell, file);
    if (!located) {
        shell.AddHelpCall(std::move(call));
        return false;
    }
    if (shows)
        ShowTopic(desktop, shell, command == HELP_HELPONHELP ? *located : std::string(file), topic);
    call.succeeded = true;
    shell.AddHelpCall(std::move(call));
    return true;
}

} // namespace

bool WinHelp(Desktop& desktop, HWND owner, std::string_view file, uint32_t command, uint32_t data)
{
    return Help(desktop, owner, file, command, data, {});
}

bool WinHelp(Desktop& desktop, HWND owner, std::string_view file, uint32_t command, std::string_view keyword)
{
    return Help(desktop, owner, file, command, 0, keyword);
}

HWND FindHelpWindow(Desktop& desktop, std::string_view file)
{
    Shell& shell = Shell::Of(desktop);
    if (!shell.HelpProcess() || !desktop.IsProcessAlive(shell.HelpProcess()))
        return 0;
    std::string key = Upper(FileNamePart(file));
    HWND found = 0;
    desktop.EnumThreadWindows(desktop.GetProcessThread(shell.HelpProcess()), [&](HWND h) {
        if (auto* w = desktop.GetWindowAs<HelpWindow>(h); w && w->FileKey() == key) {
            found = h;
            return false;
        }
        return true;
    });
    return found;
}

} // namespace shell
