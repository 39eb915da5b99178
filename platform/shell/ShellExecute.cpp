// Opening documents and starting programs as simulated processes.
#include "platform/shell/ShellExecute.h"

#include "platform/fs/FileSystem.h"
#include "platform/shell/Shell.h"
#include "platform/win/Desktop.h"

#include <cctype>

namespace shell {

using namespace win;

namespace {

// Upper-cases byte by byte; extensions are compared, and process names and titles are built, in
// this form.
std::string Upper(std::string_view s)
{
    std::string out;
    for (char c : s)
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool IsAbsolute(std::string_view path)
{
    // A drive letter ("C:\X", also "C:X") or a leading slash or backslash counts as absolute;
    // anything else is joined to the given directory.
    return (path.size() >= 2 && path[1] == ':') || (!path.empty() && (path[0] == '\\' || path[0] == '/'));
}

std::string Join(std::string_view folder, std::string_view name)
{
    std::string out(folder);
    // A backslash is added only when the folder is non-empty and does not already end in a
    // separator: "C:\WINDOWS" and "A.EXE" give "C:\WINDOWS\A.EXE", and an empty folder gives the
    // name alone.
    if (!out.empty() && out.back() != '\\' && out.back() != '/')
        out += '\\';
    return out + std::string(name);
}

std::string FileNamePart(std::string_view path)
{
    // A colon also ends the folder part, so "C:A.TXT" gives "A.TXT".
    size_t slash = path.find_last_of("\\/:");
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string FolderPart(std::string_view path)
{
    // The drive root keeps its backslash: "C:\DOCS\A.TXT" gives "C:\DOCS", "C:\A.TXT" gives "C:\",
    // "C:A.TXT" gives "C:", and "A.TXT" or "\A.TXT" give an empty string.
    size_t slash = path.find_last_of("\\/");
    if (slash == std::string_view::npos)
        return path.size() >= 2 && path[1] == ':' ? std::string(path.substr(0, 2)) : std::string();
    return std::string(path.substr(0, slash == 2 && path[1] == ':' ? 3 : slash));
}

std::string ExtensionOf(std::string_view path)
{
    std::string name = FileNamePart(path);
    // Only the last dot counts and the result is upper case: "OLD.NOTES.txt" gives "TXT", and a
    // name with no dot gives an empty string.
    size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? std::string() : Upper(name.substr(dot + 1));
}

std::string StemOf(std::string_view path)
{
    std::string name = FileNamePart(path);
    size_t dot = name.find_last_of('.');
    // "C:\WINDOWS\NOTEPAD.EXE" gives "NOTEPAD"; upper-cased, this stem names the process and most
    // window titles.
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool IsProgramExtension(const std::string& ext)
{
    return ext == "EXE" || ext == "COM" || ext == "BAT" || ext == "PIF" || ext == "LNK";
}

// A started program's main window; closing it ends the program.
class ProgramWindow : public Window {
public:
    explicit ProgramWindow(ProcessId process) : m_process(process) { }

protected:
    LRESULT WndProc(Message& msg) override
    {
        if (msg.message == WM_CLOSE) {
            Desktop& desk = Desk();
            // The process id is read into a local before DestroyWindow, since the window object
            // was handed to the desktop at creation; then the process ends with exit code 0 and
            // the message never reaches the default procedure.
            ProcessId process = m_process;
            desk.DestroyWindow(Handle());
            desk.TerminateProcess(process, 0);
            return 0;
        }
        return DefWindowProc(msg);
    }

private:
    ProcessId m_process;
};

// Where a path stands on the drives: the file itself, only its folder, or not even that.
enum class Presence { File, Folder, FolderOnly, Missing, NoFolder };

Presence Locate(fs::FileSystem* files, const std::string& path, std::string& onDisk)
{
    // The checks go from coarse to fine: no file system is Missing, a path that does not resolve
    // is NoFolder, and the folder test runs before the file test, so a folder's own name gives
    // Folder. onDisk is written only once the path resolves.
    if (!files)
        return Presence::Missing;
    auto resolved = files->Resolve(path);
    if (!resolved)
        return Presence::NoFolder;
    onDisk = resolved->windows.ToString();
    if (files->FolderExists(path))
        return Presence::Folder;
    if (files->FileExists(path))
        return Presence::File;
    std::string folder = FolderPart(path);
    // The parent counts as present when the path has none, when it exists, or when it is a bare
    // drive such as "C:" or "C:\", which is not looked up at all.
    if (folder.empty() || files->FolderExists(folder) || (folder.size() <= 3 && folder.size() >= 2 && folder[1] == ':'))
        return Presence::FolderOnly;
    return Presence::NoFolder;
}

void StartProcess(Desktop& desktop, Launch launch, const std::string& title, const char* className)
{
    // The process is named after the upper-cased program stem and starts in the program's folder.
    ProcessId pid = desktop.CreateProcess(Upper(StemOf(launch.program)), FolderPart(launch.program));
    {
        // Class registration and window creation run on the new process's thread while the scope
        // lives; the launch is recorded only after the scope ends.
        Desktop::ThreadScope scope(desktop, desktop.GetProcessThread(pid));
        if (!desktop.GetClassInfo(className))
            desktop.RegisterClass(WindowClass {className, 0, gfx::RGB(255, 255, 255), {}});
        HWND hwnd = desktop.CreateWindowEx(std::make_unique<ProgramWindow>(pid), 0, className, title, WS_OVERLAPPEDWINDOW,
            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, 0);
        if (hwnd) {
            // A show command outside SW_HIDE..SW_SHOWDEFAULT falls back to SW_SHOWNORMAL; SW_HIDE
            // leaves the window created but not shown.
            int cmd = launch.showCmd >= SW_HIDE && launch.showCmd <= SW_SHOWDEFAULT ? launch.showCmd : SW_SHOWNORMAL;
            if (cmd != SW_HIDE)
                desktop.ShowWindow(hwnd, cmd);
        }
        // The launch is recorded even when window creation failed, with window 0.
        launch.window = hwnd;
    }
    launch.process = pid;
    Shell::Of(desktop).AddLaunch(std::move(launch));
}

} // namespace

int ShellExecute(Desktop& desktop, HWND, std::string_view operation, std::string_view file, std::string_view parameters,
    std::string_view directory, int showCmd)
{
    Shell& shell = Shell::Of(desktop);
    // The verb is recorded as the caller spelled it but matched in upper case, so "Open" and
    // "OPEN" both pass.
    std::string verb = operation.empty() ? "open" : std::string(operation);
    std::string verbKey = Upper(verb);
    if (verbKey != "OPEN" && verbKey != "PRINT" && verbKey != "EXPLORE" && verbKey != "EDIT")
        return SE_ERR_NOASSOC;
    if (file.empty())
        return SE_ERR_FNF;
    // A relative path with no directory goes on unchanged, so the file system resolves it.
    std::string path = IsAbsolute(file) || directory.empty() ? std::string(file) : Join(directory, file);

    std::string onDisk;
    switch (Locate(shell.Files(), path, onDisk)) {
    // FolderOnly and Missing both mean the file itself is absent; only a missing folder or drive
    // gives SE_ERR_PNF.
    case Presence::Missing:
    case Presence::FolderOnly:
        return SE_ERR_FNF;
    case Presence::NoFolder:
        return SE_ERR_PNF;
    case Presence::Folder: {
        // A folder gets a window of its own class titled with its resolved path, recorded as an
        // EXPLORER.EXE launch with the folder as its document.
        Launch launch {verb, "C:\\WINDOWS\\EXPLORER.EXE", onDisk, std::string(parameters), std::string(directory), showCmd, 0, 0};
        StartProcess(desktop, std::move(launch), onDisk, FolderWindowClassName);
        return ShellExecuteSuccess;
    }
    case Presence::File:
        break;
    }

    // The extension comes from the resolved path, not from what the caller passed.
    std::string ext = ExtensionOf(onDisk);
    if (IsProgramExtension(ext)) {
        // Programs have no print verb here, so printing one reports no association.
        if (verbKey == "PRINT")
            return SE_ERR_NOASSOC;
        Launch launch {verb, onDisk, "", std::string(parameters), std::string(directory), showCmd, 0, 0};
        StartProcess(desktop, std::move(launch), Upper(StemOf(onDisk)), ProgramWindowClassName);
        return ShellExecuteSuccess;
    }
    // A file with no extension never looks for an association. For "README.TXT" with
    // "C:\WINDOWS\NOTEPAD.EXE" associated, the window title is "README.TXT - NOTEPAD".
    std::optional<std::string> program = ext.empty() ? std::nullopt : shell.Association(ext);
    if (!program)
        return SE_ERR_NOASSOC;
    Launch launch {verb, *program, onDisk, std::string(parameters), std::string(directory), showCmd, 0, 0};
    StartProcess(desktop, std::move(launch), FileNamePart(onDisk) + " - " + Upper(StemOf(*program)), ProgramWindowClassName);
    return ShellExecuteSuccess;
}

int WinExec(Desktop& desktop, std::string_view commandLine, int showCmd)
{
    Shell& shell = Shell::Of(desktop);
    size_t start = commandLine.find_first_not_of(' ');
    // An empty or all-space command line is file-not-found.
    if (start == std::string_view::npos)
        return SE_ERR_FNF;
    commandLine.remove_prefix(start);
    std::string program;
    std::string_view rest;
    // A quoted program name may hold spaces, and without a closing quote it runs to the end: a
    // line of "C:\APPS\MY APP" in quotes followed by " /x" gives program C:\APPS\MY APP and
    // parameters "/x".
    if (commandLine.front() == '"') {
        size_t close = commandLine.find('"', 1);
        program = std::string(commandLine.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
        rest = close == std::string_view::npos ? std::string_view() : commandLine.substr(close + 1);
    } else {
        size_t space = commandLine.find(' ');
        program = std::string(commandLine.substr(0, space));
        rest = space == std::string_view::npos ? std::string_view() : commandLine.substr(space);
    }
    size_t firstArg = rest.find_first_not_of(' ');
    std::string parameters = firstArg == std::string_view::npos ? std::string() : std::string(rest.substr(firstArg));
    // ".EXE" is appended only when the file-name part has no dot, so "C:\APPS\MY APP" becomes
    // "C:\APPS\MY APP.EXE" and "notepad" becomes "notepad.EXE".
    if (ExtensionOf(program).empty())
        program += ".EXE";

    std::vector<std::string> candidates {program};
    // A bare name with no folder or drive is also tried in C:\WINDOWS and then in
    // C:\WINDOWS\SYSTEM; the first candidate that is a file wins.
    if (program.find_first_of("\\/:") == std::string::npos) {
        candidates.push_back(Join("C:\\WINDOWS", program));
        candidates.push_back(Join("C:\\WINDOWS\\SYSTEM", program));
    }
    Presence best = Presence::NoFolder;
    std::string found;
    for (const std::string& candidate : candidates) {
        std::string onDisk;
        Presence presence = Locate(shell.Files(), candidate, onDisk);
        if (presence == Presence::File) {
            found = onDisk;
            best = presence;
            break;
        }
        // The result stays SE_ERR_PNF only when no candidate had even its folder; one candidate
        // whose folder exists is enough for SE_ERR_FNF.
        if (presence == Presence::FolderOnly || presence == Presence::Missing)
            best = Presence::Missing;
    }
    if (found.empty())
        return best == Presence::NoFolder ? SE_ERR_PNF : SE_ERR_FNF;
    // A found file with some other extension, such as "readme.txt" named directly, gives
    // ERROR_BAD_FORMAT and starts nothing.
    if (!IsProgramExtension(ExtensionOf(found)))
        return ERROR_BAD_FORMAT;
    Launch launch {"open", found, "", parameters, "", showCmd, 0, 0};
    StartProcess(desktop, std::move(launch), Upper(StemOf(found)), ProgramWindowClassName);
    return ShellExecuteSuccess;
}

} // namespace shell
