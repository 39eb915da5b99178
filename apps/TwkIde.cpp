// twk-ide: arguments, the root, the session, and the script or the interactive prompt.
#include "apps/TwkIde.h"

#include "apps/CommandHelp.h"
#include "apps/CommandLine.h"
#include "apps/RootSetup.h"
#include "apps/Runner.h"
#include "apps/Session.h"
#include "apps/TerminalSource.h"
#include "ide/Project.h"
#include "ide/ProjectFiles.h"

#include <ctime>
#include <fstream>

namespace apps {

namespace {

// A live session's clock starts at the host's local date and time of this moment; the machine
// was built a moment ago, so its clock has not run yet.
void StartClockAtHostTime(win::Clock& clock)
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    // localtime_r counts years from 1900 and months from 0, hence the two additions. If it fails,
    // the clock keeps the epoch it had.
    if (localtime_r(&now, &local))
        clock.SetEpoch(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

} // namespace

int DumpProject(const std::string& path, std::ostream& out, std::ostream& err)
{
    ide::HostProjectFiles files;
    ide::Expected<std::unique_ptr<ide::Project>> project = ide::Project::Load(files, path, nullptr);
    if (!project) {
        const ide::Error& error = project.error();
        std::string reason = error.message;
        if (!error.file.empty() && reason.find(error.file) == std::string::npos)
            reason = error.file + (error.line > 0 ? "(" + std::to_string(error.line) + ")" : std::string()) + ": " + reason;
        err << "twk-ide: " << reason << std::endl;
        return 1;
    }
    out << ide::DumpProject(**project) << std::flush;
    return 0;
}

int TwkIdeMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
    const std::filesystem::path& executable, const OpenLiveFrontEnd& openLive)
{
    // Status 2 covers everything found wrong before the session exists. Help and the project dump
    // return before any root is prepared.
    std::expected<Options, std::string> options = ParseCommandLine(args);
    if (!options) {
        err << "twk-ide: " << options.error() << "\n" << UsageText() << std::flush;
        return 2;
    }
    if (options->help) {
        out << UsageText() << std::flush;
        return 0;
    }
    if (options->helpMarkdown) {
        out << HelpMarkdown() << std::flush;
        return 0;
    }
    if (options->dumpProject)
        return DumpProject(*options->dumpProject, out, err);
    // --window without a way to open the window is refused before any root work is done.
    if (options->window && !openLive) {
        err << "twk-ide: this twk-ide was built without the live window (SDL2 was not found at build time)" << std::endl;
        return 2;
    }

    std::filesystem::path root;
    if (options->root) {
        // A relative --root is made absolute against the current folder.
        root = std::filesystem::absolute(*options->root);
    } else {
        std::expected<std::filesystem::path, std::string> defaultRoot = DefaultRoot();
        if (!defaultRoot) {
            err << "twk-ide: " << defaultRoot.error() << std::endl;
            return 2;
        }
        root = *defaultRoot;
    }
    std::expected<RootLayout, std::string> layout = PrepareRoot(root, FindDataDir(executable));
    if (!layout) {
        err << "twk-ide: " << layout.error() << std::endl;
        return 2;
    }

    std::ifstream scriptFile;
    std::istream* script = nullptr;
    std::string scriptName;
    // "-" reads the script from the same stream that interactive mode reads commands from.
    if (options->script && *options->script == "-") {
        script = &in;
        scriptName = "standard input";
    } else if (options->script) {
        scriptFile.open(*options->script, std::ios::binary);
        if (!scriptFile) {
            err << "twk-ide: cannot read the script " << *options->script << std::endl;
            return 2;
        }
        script = &scriptFile;
        scriptName = *options->script;
    }
    if (options->project) {
        std::error_code ec;
        // Drive paths are left for the session to resolve on the simulated drives, while a host
        // path must already be a regular file before any session is built. The error code keeps a
        // bad path from throwing.
        if (!IsDrivePath(*options->project) && !std::filesystem::is_regular_file(*options->project, ec)) {
            err << "twk-ide: no project file " << *options->project << std::endl;
            return 2;
        }
    }

    Session session(*layout, err);
    if (StartsAtHostTime(*options))
        StartClockAtHostTime(session.Desktop().GetClock());
    SessionOptions sessionOptions;
    // The clock runs in real time when asked, when there is no script (a person types the
    // commands), and with a window. A script alone runs on the simulated clock.
    sessionOptions.realTime = options->realTime || !script || options->window;
    sessionOptions.loadAddIns = !options->noAddIn;
    sessionOptions.project = options->project;

    // The window opens before the IDE starts, so that a person sees the start-up too.
    Runner runner(session, out, err);
    std::unique_ptr<LiveFrontEnd> live;
    if (options->window) {
        // Real time is set here as well, because the window opens before Start applies
        // sessionOptions.
        session.Desktop().GetClock().SetRealTime(true);
        LiveOptions liveOptions;
        liveOptions.scale = options->scale;
        liveOptions.stats = options->windowStats;
        // Closing the window ends the runner's session. runner is declared before live, so it
        // still exists whenever the window can call back.
        auto opened = openLive(session.Desktop(), liveOptions, [&runner] { runner.EndSession(); }, err);
        if (!opened) {
            err << "twk-ide: cannot open the window: " << opened.error() << std::endl;
            return 2;
        }
        live = std::move(*opened);
    }
    // A failed start is status 1, not 2, because the arguments were accepted.
    if (std::expected<void, std::string> started = session.Start(sessionOptions); !started) {
        err << "twk-ide: " << started.error() << std::endl;
        return 1;
    }

    if (live) {
        // A script runs in the window first; then the terminal takes commands while the person
        // uses the window, until the IDE closes (quit, its Exit command, or the window closed).
        bool scriptRan = true;
        if (script) {
            StreamSource source(*script);
            // With OnError::Stop, the first failing command ends the script and turns the exit
            // status into 1.
            scriptRan = runner.Run(source, scriptName, OnError::Stop);
        }
        // The terminal is offered only if the IDE is still running after the script, so a script
        // that quits the IDE ends the program here.
        if (session.Ide() && session.Ide()->IsRunning()) {
            out << "twk-ide: the stand-in IDE is running on " << layout->root.string()
                << " in its window; type commands here (help lists them); quit or closing the window ends it\n";
            // The wake callback holds live's raw pointer. live outlives terminal, which is
            // destroyed at the end of this block.
            TerminalSource terminal(in, out, [frontEnd = live.get()] { frontEnd->Wake(); });
            // Commands typed here carry on after errors, and their results never change the exit
            // status, which depends only on the script.
            runner.Run(terminal, "input", OnError::Continue);
            out << "\n";
        }
        return scriptRan ? 0 : 1;
    }

    if (script) {
        StreamSource source(*script);
        return runner.Run(source, scriptName, OnError::Stop) ? 0 : 1;
    }
    out << "twk-ide: the stand-in IDE is running on " << layout->root.string() << "; type commands (help lists them), end with quit or end of input\n";
    StreamSource source(in, &out);
    // Interactive mode always exits with 0, whatever the commands did.
    runner.Run(source, "input", OnError::Continue);
    out << "\n";
    return 0;
}

} // namespace apps
