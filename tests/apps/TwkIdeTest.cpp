// twk-ide as a whole: exit codes, --dump-project, and a script run against the real IDE.
#include "apps/TwkIde.h"
#include "apps/CommandHelp.h"
#include "platform/win/Desktop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;

// Path of the Sample project folder under the examples directory named by TWK_EXAMPLES_DIR.
const stdfs::path Sample = stdfs::path(TWK_EXAMPLES_DIR) / "Sample";

struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs TwkIdeMain in this process with string streams and collects its exit status and both
// outputs. The input defaults to empty, so any reading of commands meets the end of the input at
// once.
Outcome RunTwkIde(const std::vector<std::string>& args, const std::string& input = {})
{
    std::istringstream in(input);
    std::ostringstream out, err;
    int status = apps::TwkIdeMain(args, in, out, err);
    return {status, out.str(), err.str()};
}

// A fresh empty folder under the system temp directory, removed together with everything written
// into it when the object goes away.
class TempFolder {
public:
    TempFolder()
    {
        static int counter = 0;
        // The process id keeps test processes running at the same time apart, and the counter
        // keeps several folders in one process apart. remove_all clears a folder left behind by an
        // earlier run that had the same pid.
        m_path = stdfs::temp_directory_path() / ("twk-ide-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        stdfs::remove_all(m_path);
        stdfs::create_directories(m_path);
    }
    ~TempFolder() { stdfs::remove_all(m_path); }
    const stdfs::path& Path() const { return m_path; }

private:
    stdfs::path m_path;
};

TEST(TwkIde, BadArgumentsExitWithTwo)
{
    // An unknown option, --root without its value, and --dump-project combined with --no-addin
    // each exit with 2 and print the usage text on the error stream.
    for (const std::vector<std::string>& args : {std::vector<std::string> {"--bogus"}, {"--root"}, {"--dump-project", "x", "--no-addin"}}) {
        Outcome outcome = RunTwkIde(args);
        EXPECT_EQ(outcome.status, 2) << args[0];
        EXPECT_NE(outcome.err.find("usage: twk-ide"), std::string::npos) << outcome.err;
    }
    TempFolder root;
    // A script file that does not exist is also an argument error (exit 2), and the message names
    // the file.
    Outcome missingScript = RunTwkIde({"--root", root.Path().string(), "--script", (root.Path() / "none.twk").string()});
    EXPECT_EQ(missingScript.status, 2);
    EXPECT_NE(missingScript.err.find("none.twk"), std::string::npos);
}

TEST(TwkIde, HelpNamesTheDocumentationAndTheHelpCommand)
{
    Outcome usage = RunTwkIde({"--help"});
    EXPECT_EQ(usage.status, 0);
    EXPECT_NE(usage.out.find("docs/scenario.md"), std::string::npos) << usage.out;
    EXPECT_NE(usage.out.find("help COMMAND"), std::string::npos) << usage.out;

    Outcome markdown = RunTwkIde({"--help-markdown"});
    EXPECT_EQ(markdown.status, 0);
    // --help-markdown prints exactly the text HelpMarkdown returns, with nothing around it.
    EXPECT_EQ(markdown.out, apps::HelpMarkdown());
}

TEST(TwkIde, DumpProjectPrintsEveryFormInProjectOrder)
{
    // The dump has one "form NAME" line for each form and one nine-field line for each control,
    // for example "optKind 2 VB.OptionButton fraPhone ...", where -1 stands for a control that has
    // no index.
    Outcome outcome = RunTwkIde({"--dump-project", (Sample / "Sample.vbp").string()});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    std::istringstream lines(outcome.out);
    std::vector<std::string> forms;
    std::string line;
    int controls = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string w; words >> w;)
            fields.push_back(w);
        // Any other line is counted as a control line, so a header line of a different shape fails
        // the nine-field check.
        if (fields.size() == 2 && fields[0] == "form") {
            forms.push_back(fields[1]);
            continue;
        }
        ++controls;
        EXPECT_EQ(fields.size(), 9u) << line;
    }
    EXPECT_EQ(forms, (std::vector<std::string> {"frmMain", "frmEntry", "frmAbout"}));
    EXPECT_GT(controls, 20);
    EXPECT_NE(outcome.out.find("optKind 2 VB.OptionButton fraPhone "), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("tmrClock -1 VB.Timer frmEntry "), std::string::npos);
}

TEST(TwkIde, DumpProjectReportsADamagedFormWithItsLine)
{
    TempFolder copy;
    // The test damages a copy of the project so that the shared sample stays untouched.
    stdfs::copy(Sample, copy.Path(), stdfs::copy_options::recursive);
    // Binary mode keeps the CR LF endings, so the text written back keeps the same line numbering
    // apart from the inserted line.
    std::ifstream in(copy.Path() / "frmEntry.frm", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    size_t begin = text.find("   Begin VB.Frame fraPhone");
    ASSERT_NE(begin, std::string::npos);
    // Inserts a "Begin VB.Frame" line that names no control just before fraPhone. The dump must
    // then fail with status 1, write nothing to out, and report frmEntry.frm(65) in a single error
    // line.
    text.replace(begin, 0, "   Begin VB.Frame\r\n");
    std::ofstream(copy.Path() / "frmEntry.frm", std::ios::binary) << text;

    Outcome outcome = RunTwkIde({"--dump-project", (copy.Path() / "Sample.vbp").string()});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_TRUE(outcome.out.empty());
    EXPECT_NE(outcome.err.find("frmEntry.frm(65)"), std::string::npos) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;

    // The same project given to a session stops it before the script runs.
    Outcome session = RunTwkIde({"--root", (copy.Path() / "root").string(), "--no-addin", "--project",
                                    (copy.Path() / "Sample.vbp").string(), "--script", "-"},
        "print clipboard\n");
    EXPECT_EQ(session.status, 1);
    EXPECT_TRUE(session.out.empty());
    EXPECT_NE(session.err.find("frmEntry.frm(65)"), std::string::npos) << session.err;

    // A project file that does not exist gives status 1, not the argument error 2, and the message
    // names the file.
    Outcome missing = RunTwkIde({"--dump-project", (copy.Path() / "None.vbp").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("None.vbp"), std::string::npos);
}

TEST(TwkIde, AScriptRunsToItsEndOrStopsAtTheFailingLine)
{
    TempFolder root;
    // Each session gets the folder "c" inside a temp folder as its root, and the check below shows
    // that WINDOWS/VB.INI is created under that root.
    std::vector<std::string> args {"--root", (root.Path() / "c").string(), "--project", (Sample / "Sample.vbp").string(), "--no-addin", "--script", "-"};
    Outcome good = RunTwkIde(args, "designer frmMain\nprint controls frmMain\n");
    EXPECT_EQ(good.status, 0) << good.err;
    EXPECT_NE(good.out.find("cmdDelete -1 VB.CommandButton frmMain"), std::string::npos) << good.out;
    EXPECT_TRUE(stdfs::exists(root.Path() / "c" / "WINDOWS" / "VB.INI"));

    Outcome bad = RunTwkIde(args, "# look first\ndesigner frmMain\nclick frmMain cmdNothing\nprint controls frmMain\n");
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("standard input line 3: click frmMain cmdNothing: "), std::string::npos) << bad.err;
    EXPECT_TRUE(bad.out.empty()) << "the run stops at the failing line";
}

TEST(TwkIde, InteractiveUseReportsErrorsAndGoesOn)
{
    TempFolder root;
    // Without --script the session prompts with "twk> " and keeps going after the unknown command.
    // Its print of VB.INI then shows the [Add-Ins32] section.
    Outcome outcome = RunTwkIde({"--root", (root.Path() / "c").string(), "--no-addin"}, "frobnicate\nprint file C:\\WINDOWS\\VB.INI\nquit\nprint clipboard\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("input line 1: frobnicate: unknown command"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.out.find("twk> "), std::string::npos);
    EXPECT_NE(outcome.out.find("[Add-Ins32]"), std::string::npos) << "the session went on after the error";
    // quit ends the session: the line after it is never read.
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '>'), 3) << outcome.out;
}

// A live window without a screen: it waits as the real one does, until the clock reaches the
// time it was given or a line comes from the terminal, and it closes as a person closes it.
class FakeWindow : public apps::LiveFrontEnd {
public:
    // The constructor sends the desktop's idle wait and idle handler through Wait, and the
    // destructor clears both, so the desktop keeps no callback into a destroyed window.
    FakeWindow(win::Desktop& desktop, std::function<void()> onClose, std::function<bool()> closeWhen)
        : m_desktop(desktop)
        , m_onClose(std::move(onClose))
        , m_closeWhen(std::move(closeWhen))
    {
        desktop.SetIdleWait([this](uint64_t until) { Wait(until); });
        // With no deadline, the idle handler waits in steps of 20 ms.
        desktop.SetIdleHandler([this] {
            Wait(std::nullopt);
            return true;
        });
    }
    ~FakeWindow() override
    {
        m_desktop.SetIdleWait({});
        m_desktop.SetIdleHandler({});
    }
    // Wake can come from the terminal thread. The flag is set under the mutex, so a wake that
    // arrives before Wait starts blocking is still seen by the wait predicate.
    void Wake() override
    {
        std::lock_guard lock(m_mutex);
        m_woken = true;
        m_wakeUp.notify_all();
    }

private:
    void Wait(std::optional<uint64_t> until)
    {
        // The close condition is checked at the start of each wait and cleared once it has fired,
        // so onClose runs a single time.
        if (m_closeWhen && m_closeWhen()) {
            m_closeWhen = {};
            m_onClose();
            return;
        }
        uint64_t now = m_desktop.GetClock().Now();
        // For example, until 1500 with the clock at 1200 waits 300 ms; an until already passed
        // waits 0 ms; no until waits 20 ms.
        auto wait = std::chrono::milliseconds(until ? (*until > now ? *until - now : 0) : 20);
        std::unique_lock lock(m_mutex);
        m_wakeUp.wait_for(lock, wait, [this] { return m_woken; });
        // Resetting the flag makes the next wait block until a new Wake arrives.
        m_woken = false;
    }

    win::Desktop& m_desktop;
    std::function<void()> m_onClose;
    std::function<bool()> m_closeWhen;
    std::mutex m_mutex;
    std::condition_variable m_wakeUp;
    bool m_woken = false;
};

// Holds the options the window was opened with, left empty if no window was opened, and whether
// the desktop's clock ran in real time at that moment.
struct WindowRun {
    Outcome outcome;
    std::optional<apps::LiveOptions> opened;
    bool realTime = false;
};

// With `closeWhen`, the person closes the window at the first wait after what it looks for
// showed on the terminal.
WindowRun RunWithWindow(const std::vector<std::string>& args, const std::string& input, std::string closeWhen = {})
{
    WindowRun run;
    std::istringstream in(input);
    std::ostringstream out, err;
    // Takes the place of the real window factory. It records the options and the clock mode, and
    // it closes the fake window once the closeWhen text has appeared in out.
    apps::OpenLiveFrontEnd open = [&](win::Desktop& desktop, const apps::LiveOptions& options, std::function<void()> onClose,
                                      std::ostream&) -> std::expected<std::unique_ptr<apps::LiveFrontEnd>, std::string> {
        run.opened = options;
        run.realTime = desktop.GetClock().IsRealTime();
        std::function<bool()> closing;
        if (!closeWhen.empty())
            closing = [&out, closeWhen] { return out.str().find(closeWhen) != std::string::npos; };
        return std::make_unique<FakeWindow>(desktop, std::move(onClose), std::move(closing));
    };
    run.outcome.status = apps::TwkIdeMain(args, in, out, err, {}, open);
    run.outcome.out = out.str();
    run.outcome.err = err.str();
    return run;
}

TEST(TwkIde, WithAWindowTheScriptRunsFirstThenTheTerminalTakesCommands)
{
    TempFolder root;
    stdfs::path script = root.Path() / "first.twk";
    std::ofstream(script) << "designer frmMain\n";
    // The script file runs first and the terminal lines run after it. --scale 2 must reach the
    // window as LiveOptions::scale.
    WindowRun run = RunWithWindow({"--root", (root.Path() / "c").string(), "--project", (Sample / "Sample.vbp").string(), "--no-addin",
                                      "--window", "--scale", "2", "--script", script.string()},
        "print controls frmMain\nquit\nprint windows\n");
    EXPECT_EQ(run.outcome.status, 0) << run.outcome.err;
    ASSERT_TRUE(run.opened);
    EXPECT_EQ(run.opened->scale, 2);
    EXPECT_TRUE(run.realTime) << "the window runs the clock in real time";
    EXPECT_NE(run.outcome.out.find("in its window"), std::string::npos) << run.outcome.out;
    EXPECT_NE(run.outcome.out.find("twk> "), std::string::npos);
    EXPECT_NE(run.outcome.out.find("cmdDelete -1 VB.CommandButton frmMain"), std::string::npos) << run.outcome.out;
    // print windows comes after quit in the input, so its output must not appear.
    EXPECT_EQ(run.outcome.out.find("wndclass_desked_gsk"), std::string::npos) << "quit ended the session";

    // RunTwkIde passes no window factory, so --window is refused with exit 2.
    Outcome refused = RunTwkIde({"--root", (root.Path() / "c").string(), "--window"});
    EXPECT_EQ(refused.status, 2);
    EXPECT_NE(refused.err.find("without the live window"), std::string::npos) << refused.err;
}

TEST(TwkIde, ClosingTheWindowEndsTheSessionEvenAfterTheTerminalsInputEnded)
{
    TempFolder root;
    // Empty input ends the terminal at once. The fake window then closes at its first wait after
    // the end note is printed, and the session must finish with status 0 and nothing on the error
    // stream.
    WindowRun run = RunWithWindow({"--root", (root.Path() / "c").string(), "--no-addin", "--window"}, "", "the terminal's input has ended");
    EXPECT_EQ(run.outcome.status, 0) << run.outcome.err;
    EXPECT_NE(run.outcome.out.find("the terminal's input has ended"), std::string::npos) << run.outcome.out;
    EXPECT_TRUE(run.outcome.err.empty()) << run.outcome.err;
}

} // namespace
