// twk-ide as a whole: exit codes, --dump-project, and a script run against the real IDE.
#include "apps/TwkIde.h"
#include "apps/CommandHelp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;

const stdfs::path Sample = stdfs::path(TWK_EXAMPLES_DIR) / "Sample";

struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
};

Outcome RunTwkIde(const std::vector<std::string>& args, const std::string& input = {})
{
    std::istringstream in(input);
    std::ostringstream out, err;
    int status = apps::TwkIdeMain(args, in, out, err);
    return {status, out.str(), err.str()};
}

class TempFolder {
public:
    TempFolder()
    {
        static int counter = 0;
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
    for (const std::vector<std::string>& args : {std::vector<std::string> {"--bogus"}, {"--root"}, {"--dump-project", "x", "--no-addin"}}) {
        Outcome outcome = RunTwkIde(args);
        EXPECT_EQ(outcome.status, 2) << args[0];
        EXPECT_NE(outcome.err.find("usage: twk-ide"), std::string::npos) << outcome.err;
    }
    TempFolder root;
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
    EXPECT_EQ(markdown.out, apps::HelpMarkdown());
}

TEST(TwkIde, DumpProjectPrintsEveryFormInProjectOrder)
{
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
    stdfs::copy(Sample, copy.Path(), stdfs::copy_options::recursive);
    std::ifstream in(copy.Path() / "frmEntry.frm", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    in.close();
    size_t begin = text.find("   Begin VB.Frame fraPhone");
    ASSERT_NE(begin, std::string::npos);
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

    Outcome missing = RunTwkIde({"--dump-project", (copy.Path() / "None.vbp").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("None.vbp"), std::string::npos);
}

TEST(TwkIde, AScriptRunsToItsEndOrStopsAtTheFailingLine)
{
    TempFolder root;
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
    Outcome outcome = RunTwkIde({"--root", (root.Path() / "c").string(), "--no-addin"}, "frobnicate\nprint file C:\\WINDOWS\\VB.INI\nquit\nprint clipboard\n");
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("input line 1: frobnicate: unknown command"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.out.find("twk> "), std::string::npos);
    EXPECT_NE(outcome.out.find("[Add-Ins32]"), std::string::npos) << "the session went on after the error";
    // quit ends the session: the line after it is never read.
    EXPECT_EQ(std::count(outcome.out.begin(), outcome.out.end(), '>'), 3) << outcome.out;
}

} // namespace
