// twk-ide's arguments, its default root and the first-use set-up of the root.
#include "apps/CommandLine.h"
#include "apps/RootSetup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;

using Args = std::vector<std::string>;

// Parses one command line that uses every option except the window ones, then a window command
// line, then the clock cases, then --dump-project. Each parse must give a value; if it does not,
// the assertion stops the test and prints the parser's error text.
TEST(CommandLine, ReadsEveryOption)
{
    // The list mixes "--root /tmp/r" and "--project=x/Sample.vbp", so the parser must accept a
    // value either as the next argument or after '='. The script "-" is kept as the literal
    // string.
    auto options = apps::ParseCommandLine({"--root", "/tmp/r", "--project=x/Sample.vbp", "--script", "-", "--no-addin", "--realtime"});
    ASSERT_TRUE(options.has_value()) << options.error();
    EXPECT_EQ(options->root, stdfs::path("/tmp/r"));
    EXPECT_EQ(options->project, "x/Sample.vbp");
    EXPECT_EQ(options->script, "-");
    EXPECT_TRUE(options->noAddIn);
    EXPECT_TRUE(options->realTime);
    EXPECT_FALSE(options->dumpProject);

    // Without --window the window flag stays off and the scale defaults to 1.
    EXPECT_FALSE(options->window);
    EXPECT_EQ(options->scale, 1);

    // --scale and --window-stats are accepted here only because --window is also given.
    // RejectsBadArguments shows that each one fails on its own.
    auto window = apps::ParseCommandLine({"--window", "--scale=2", "--window-stats"});
    ASSERT_TRUE(window.has_value()) << window.error();
    EXPECT_TRUE(window->window);
    EXPECT_EQ(window->scale, 2);
    EXPECT_TRUE(window->windowStats);

    // A live session starts at the host's date and time, a script at the fixed one, unless
    // --clock says otherwise.
    struct ClockCase {
        // The arguments for one parse.
        Args args;
        // Whether StartsAtHostTime must return true for them.
        bool host;
    };
    // Traced through the table: no arguments gives host time. --script alone gives the fixed time.
    // --script together with --window gives host time again, so a window outweighs the script's
    // default. An explicit --clock value wins in either direction.
    const ClockCase clocks[] = {
        {{}, true},
        {{"--window"}, true},
        {{"--script", "s.twk"}, false},
        {{"--script", "s.twk", "--window"}, true},
        {{"--script", "s.twk", "--clock", "host"}, true},
        {{"--window", "--clock=fixed"}, false},
    };
    // Each case is parsed on its own, so an option set in one case cannot carry over into the
    // next.
    for (const ClockCase& c : clocks) {
        auto parsed = apps::ParseCommandLine(c.args);
        ASSERT_TRUE(parsed.has_value()) << parsed.error();
        // PrintToString puts the failing argument list into the message, so a failure shows which
        // case broke.
        EXPECT_EQ(apps::StartsAtHostTime(*parsed), c.host) << testing::PrintToString(c.args);
    }

    // --dump-project takes the next argument as its value, just as --root and --script do.
    auto dump = apps::ParseCommandLine({"--dump-project", "Sample.vbp"});
    ASSERT_TRUE(dump.has_value());
    EXPECT_EQ(dump->dumpProject, "Sample.vbp");
}

// Each case pairs a bad command line with a fragment that the error must contain. The check uses
// find rather than equality, so the message may carry more text around the fragment.
TEST(CommandLine, RejectsBadArguments)
{
    struct Case {
        // Passed as-is to ParseCommandLine.
        Args args;
        // Used both as the substring to look for and as the label of the failure.
        const char* reason;
    };
    const Case cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--root"}, "--root needs a value"},
        {{"--script", ""}, "--script needs a value"},
        {{"--script", "a", "--script", "b"}, "--script given twice"},
        {{"--no-addin=1"}, "--no-addin takes no value"},
        {{"Sample.vbp"}, "unexpected argument 'Sample.vbp'"},
        {{"--dump-project", "a.vbp", "--script", "s"}, "--dump-project cannot be combined"},
        {{"--scale", "2"}, "--scale needs --window"},
        {{"--window-stats"}, "--window-stats needs --window"},
        {{"--window", "--scale", "5"}, "--scale takes 1, 2, 3 or 4, not '5'"},
        {{"--window", "--scale", "2", "--scale", "2"}, "--scale given twice"},
        {{"--dump-project", "a.vbp", "--window"}, "--dump-project cannot be combined"},
        {{"--clock", "now"}, "--clock takes host or fixed, not 'now'"},
        {{"--clock=host", "--clock=fixed"}, "--clock given twice"},
    };
    // Each case shows a separate rule: an empty string counts as a missing value, and giving an
    // option twice fails even when both values match. --scale is range-checked only once --window
    // is present. --dump-project cannot be combined with --script or --window.
    for (const Case& c : cases) {
        auto options = apps::ParseCommandLine(c.args);
        ASSERT_FALSE(options.has_value()) << c.reason;
        EXPECT_NE(options.error().find(c.reason), std::string::npos) << options.error();
    }
}

// DefaultRoot depends on HOME and XDG_DATA_HOME. Traced: an absolute XDG_DATA_HOME gives
// "/data/home/tarnwick". A relative one is ignored, and so is an unset one, so both give HOME plus
// "/.local/share/tarnwick". The process environment is changed for the duration and restored
// afterwards.
TEST(CommandLine, DefaultRootFollowsTheDataDirectory)
{
    // getenv returns null for an unset variable, so an unset variable is saved as an empty string.
    std::string savedXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", "/home/someone", 1);
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(apps::DefaultRoot(), stdfs::path("/data/home/tarnwick"));
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(apps::DefaultRoot(), stdfs::path("/home/someone/.local/share/tarnwick"));
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(apps::DefaultRoot(), stdfs::path("/home/someone/.local/share/tarnwick"));
    setenv("HOME", savedHome.c_str(), 1);
    if (!savedXdg.empty())
        setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

// Reads the whole file in binary mode, so CRLF line ends reach the comparisons unchanged.
std::string ReadFile(const stdfs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds a data folder holding one tip file and one bitmap under "strips". PrepareRoot must copy
// these into the new root's program folder, next to the Windows folder, VB.INI and the registry
// file it creates.
TEST(RootSetup, FillsAFreshRootAndKeepsWhatIsThere)
{
    // The process id in the folder name keeps runs of the test that overlap apart. remove_all
    // clears anything left behind by an earlier run.
    stdfs::path base = stdfs::temp_directory_path() / ("twk-root-test-" + std::to_string(::getpid()));
    stdfs::remove_all(base);
    stdfs::path data = base / "data";
    stdfs::create_directories(data / "strips");
    std::ofstream(data / "TWKTIP.TDF") << "tip one\r\n";
    std::ofstream(data / "strips" / "TOOLS.BMP") << "BM";

    // The returned layout gives the windowsDir, programDir and registryFile paths that the checks
    // below read.
    auto layout = apps::PrepareRoot(base / "root", data);
    ASSERT_TRUE(layout.has_value()) << layout.error();
    std::string vbIni = ReadFile(layout->windowsDir / "VB.INI");
    EXPECT_NE(vbIni.find("[Visual Basic]\r\n"), std::string::npos);
    // VB.INI is written with CRLF line ends, and its add-in section lists TWKSup.AddIn with the
    // value 0.
    EXPECT_NE(vbIni.find("[Add-Ins32]\r\nTWKSup.AddIn=0\r\n"), std::string::npos);
    EXPECT_TRUE(stdfs::exists(layout->registryFile));
    EXPECT_EQ(ReadFile(layout->programDir / "TWKTIP.TDF"), "tip one\r\n");
    EXPECT_TRUE(stdfs::exists(layout->programDir / "strips" / "TOOLS.BMP"));

    // A later start keeps the user's changes and adds only what is missing.
    std::ofstream(layout->windowsDir / "VB.INI") << "[Visual Basic]\r\nRecentFile1=C:\\X.VBP\r\n";
    // Both the INI file and the copied tip are overwritten with user text, and a new data file
    // appears, before PrepareRoot runs on the same root again.
    std::ofstream(layout->programDir / "TWKTIP.TDF") << "my tip\r\n";
    std::ofstream(data / "TWKPROG.TDF") << "prog\r\n";
    // The second call must succeed. It must leave both changed files as they are and copy only
    // TWKPROG.TDF, which the root does not have yet.
    ASSERT_TRUE(apps::PrepareRoot(base / "root", data).has_value());
    EXPECT_EQ(ReadFile(layout->windowsDir / "VB.INI"), "[Visual Basic]\r\nRecentFile1=C:\\X.VBP\r\n");
    EXPECT_EQ(ReadFile(layout->programDir / "TWKTIP.TDF"), "my tip\r\n");
    EXPECT_EQ(ReadFile(layout->programDir / "TWKPROG.TDF"), "prog\r\n");

    // A root that cannot be made is reported, not half made.
    std::ofstream(base / "file") << "x";
    // The root path runs through a regular file, so its folder cannot be created. std::nullopt
    // stands for no data folder to copy from.
    auto blocked = apps::PrepareRoot(base / "file" / "root", std::nullopt);
    ASSERT_FALSE(blocked.has_value());
    EXPECT_NE(blocked.error().find("cannot create folder"), std::string::npos);
    stdfs::remove_all(base);
}

} // namespace
