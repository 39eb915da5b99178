// Setting up the simulated machine and the IDE for one run.
#include "apps/Session.h"

#include "apps/Install.h"

#include "platform/shell/Shell.h"

#include <cctype>
#include <system_error>

namespace apps {

namespace stdfs = std::filesystem;

// Only the first three characters are checked, so "C:" alone or "C:x" is not a drive path. The
// unsigned char cast keeps isalpha defined for bytes above 127.
bool IsDrivePath(std::string_view path)
{
    return path.size() >= 3 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':'
        && (path[2] == '\\' || path[2] == '/');
}

Session::Session(const RootLayout& layout, std::ostream& err)
    : m_layout(layout)
    , m_err(err)
    , m_registry(layout.registryFile)
{
    // A failed mount is only reported and construction goes on, so the session exists without a C:
    // drive.
    if (vb::Expected<void> mounted = m_files.Mount('C', layout.root); !mounted)
        m_err << "twk-ide: cannot mount " << layout.root.string() << " as C: " << mounted.error().description << std::endl;
    // The desktop's shell is pointed at the session's drives, and each report line it makes is
    // written to the error stream.
    shell::Shell& shell = shell::Shell::Of(m_desktop);
    shell.SetFileSystem(&m_files);
    shell.SetReportSink([this](const std::string& line) { m_err << line << std::endl; });
    if (const auto& loadError = m_registry.LoadError())
        m_err << "twk-ide: registry: " << loadError->description << " " << loadError->source << std::endl;
    // The add-in and the server are installed on the machine; the IDE loads the add-in only when
    // its add-in list names it and the session does not start without add-ins.
    std::expected<void, std::string> installed = InstallTarnwick({m_desktop, m_files, m_registry, m_profile, m_automation},
        [this](const std::shared_ptr<server::ServerState>&) { m_serverProcesses.push_back(m_desktop.GetCurrentProcessId()); });
    // A failed install is only reported, like a failed mount. m_serverProcesses gains one id per
    // call of the install callback, taken from the desktop's current process at that moment.
    if (!installed)
        m_err << "twk-ide: " << installed.error() << std::endl;
}

Session::~Session()
{
    // The IDE goes first: its windows and add-ins live on the machine below it.
    m_ide.reset();
    // The flush comes after the IDE is destroyed, so it includes whatever the IDE changed in the
    // registry while shutting down.
    m_registry.Flush();
}

std::expected<std::string, std::string> Session::ToDrivePath(const std::string& path)
{
    if (path.empty())
        return std::unexpected(std::string("an empty path"));
    // Drive paths never touch the host file system: only slashes become backslashes, so
    // "d:/x/y.vbp" gives "d:\x\y.vbp" and the letter keeps its case. Whether that drive exists is
    // not checked here.
    if (IsDrivePath(path)) {
        std::string drivePath = path;
        for (char& c : drivePath)
            if (c == '/')
                c = '\\';
        return drivePath;
    }
    std::error_code ec;
    // Normalizing removes "." and ".." parts, so "proj/../a.vbp" is matched against the mounted
    // folders by the place it really names.
    stdfs::path host = stdfs::absolute(stdfs::path(path), ec).lexically_normal();
    if (ec)
        return std::unexpected("cannot make " + path + " absolute: " + ec.message());
    // A host path already under a mounted folder (the root, or a folder mounted earlier) goes
    // through that drive and nothing new is mounted.
    if (std::optional<std::string> inside = m_files.ToWindowsPath(host))
        return *inside;
    // Only the file's folder is mounted, so the file itself need not exist yet, but the folder
    // must. is_directory with an error code answers false instead of throwing.
    stdfs::path folder = host.parent_path();
    if (!stdfs::is_directory(folder, ec))
        return std::unexpected("no folder " + folder.string());
    vb::Expected<char> drive = m_files.MountFolder(folder);
    if (!drive)
        return std::unexpected("cannot give " + folder.string() + " a drive letter: " + drive.error().description);
    // The path is looked up again after mounting. Failing here means the new drive still does not
    // cover it.
    if (std::optional<std::string> mounted = m_files.ToWindowsPath(host))
        return *mounted;
    return std::unexpected("cannot reach " + host.string() + " through a drive");
}

std::expected<void, std::string> Session::Start(const SessionOptions& options)
{
    // Real time is set before the IDE is created, so its start-up already runs on the chosen
    // clock.
    m_desktop.GetClock().SetRealTime(options.realTime);
    ide::StartOptions start;
    start.loadAddIns = options.loadAddIns;
    if (options.project) {
        // A project path that cannot become a drive path stops Start before any IDE is built, so
        // Ide() stays null.
        std::expected<std::string, std::string> path = ToDrivePath(*options.project);
        if (!path)
            return std::unexpected("project " + *options.project + ": " + path.error());
        start.projectPath = *path;
    }
    ide::IdeEnvironment environment {m_desktop, m_files, m_registry, m_profile, m_automation, MakeIdeDialogs(m_desktop)};
    m_ide = std::make_unique<ide::Ide>(environment);
    ide::Expected<void> started = m_ide->Start(start);
    // Add-ins are reported before the start result is checked, so the ones that failed are listed
    // even when the IDE itself did not start.
    for (const ide::LoadedAddIn& addIn : m_ide->AddIns())
        if (!addIn.connected)
            m_err << "twk-ide: the IDE starts without the add-in " << addIn.progId << ": " << addIn.error << std::endl;
    if (!started)
        return std::unexpected(started.error().message);
    return {};
}

} // namespace apps
