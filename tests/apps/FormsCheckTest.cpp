// twk-forms on our fixtures and the sample: the report of the controls out of reading order, the
// fix that changes only TabIndex lines, damaged files, the picture, and the order the server's
// AutoTab sets in twk-ide on the same forms.
#include "apps/FormsCheck.h"
#include "apps/RootSetup.h"
#include "apps/Session.h"
#include "ide/Ide.h"
#include "ide/Project.h"
#include "platform/forms/Program.h"
#include "platform/gfx/ImageFile.h"
#include "platform/win/Desktop.h"
#include "server/core/ServerState.h"
#include "server/layout/AutoTab.h"
#include "server/layout/TabOrder.h"
#include "server/toolbar/TWKMain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;
using apps::forms_check::RunTwkForms;

// Binary read, so CR bytes and the exact bytes of each form reach the comparisons.
std::string ReadText(const stdfs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Binary write, so the text's own line ends are written without translation.
void WriteText(const stdfs::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// getline splits only on '\n', so each line of a CRLF file keeps its trailing '\r'. Both sides of
// a line comparison keep it the same way.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Each test copies the tab fixtures and the Sample project into a scratch folder named after the
// test and the process id. Runs with --fix can then rewrite forms freely, and TearDown deletes the
// whole folder.
class FormsCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        m_base = stdfs::temp_directory_path()
            / ("twk-forms-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
        stdfs::remove_all(m_base);
        stdfs::create_directories(m_base);
        // TWK_TAB_FIXTURES_DIR and TWK_EXAMPLES_DIR come from the build as string macros.
        stdfs::copy(TWK_TAB_FIXTURES_DIR, m_base / "fx", stdfs::copy_options::recursive);
        stdfs::copy(
            stdfs::path(TWK_EXAMPLES_DIR) / "Sample", m_base / "Sample", stdfs::copy_options::recursive);
    }
    void TearDown() override { stdfs::remove_all(m_base); }

    // Runs twk-forms with the paths given relative to the scratch folder.
    int Run(std::vector<std::string> args)
    {
        // Both streams are emptied on each run, so Out() and m_err describe only the latest call.
        m_out.str({});
        m_err.str({});
        // Any argument that does not start with '-', contains a dot, and is not one of the
        // subcommand words is taken as a path and prefixed with the scratch folder. For example,
        // "fx/frmABC.frm" and "abc.png" become absolute, while "--order=strict" and "-o" pass
        // through unchanged.
        for (std::string& arg : args)
            if (!arg.starts_with("-") && arg.find('.') != std::string::npos && arg != "taborder"
                && arg != "render")
                arg = (m_base / arg).string();
        // The tests read the exit code as follows: 0 for success or everything in order, 1 when
        // controls were reported, and 2 for bad usage or an unreadable input.
        return RunTwkForms(args, m_out, m_err);
    }
    std::string Out() const
    {
        // The report names files by the paths given; the scratch folder is left out for reading.
        std::string text = m_out.str();
        std::string base = m_base.string() + "/";
        // Every occurrence is erased, because each report line names its file once.
        for (size_t at; (at = text.find(base)) != std::string::npos;)
            text.erase(at, base.size());
        return text;
    }

    stdfs::path m_base;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

// Each line gives file:line, form.control, the control's current TabIndex, and its place in
// reading order. Only controls whose two numbers differ are listed. For example, frmFour's T3
// holds 3 but reads as 2, and T4 holds 2 but reads as 3. The exit code 1 says something was
// reported.
TEST_F(FormsCheck, ReportsExactlyTheControlsOutOfReadingOrder)
{
    EXPECT_EQ(Run({"taborder", "--order=strict", "fx/TabFixture.vbp"}), 1) << m_err.str();
    EXPECT_EQ(Out(),
        "fx/frmFour.frm:32: frmFour.T3 tab index 3, reading order 2\n"
        "fx/frmFour.frm:39: frmFour.T4 tab index 2, reading order 3\n"
        "fx/frmAuto.frm:19: frmAuto.cmdRight tab index 0, reading order 1\n"
        "fx/frmAuto.frm:27: frmAuto.cmdLeft tab index 1, reading order 0\n"
        "fx/frmAuto.frm:72: frmAuto.txtShown tab index 4, reading order 6\n"
        "fx/frmAuto.frm:83: frmAuto.picPixels tab index 6, reading order 4\n"
        "fx/frmUser.frm:21: frmUser.U1 tab index 0, reading order 1\n"
        "fx/frmUser.frm:28: frmUser.U2 tab index 1, reading order 0\n"
        "fx/frmNested.frm:45: frmNested.txtUserA tab index 3, reading order 4\n"
        "fx/frmNested.frm:52: frmNested.txtUserB tab index 4, reading order 3\n"
        "fx/frmMDI.frm:27: frmMDI.cmdOpen tab index 1, reading order 2\n"
        "fx/frmMDI.frm:35: frmMDI.cmdNew tab index 2, reading order 1\n"
        "fx/frmOcx.frm:23: frmOcx.tbrMain tab index 2, reading order 0\n"
        "fx/frmOcx.frm:41: frmOcx.tabPages tab index 0, reading order 1\n"
        "fx/frmOcx.frm:59: frmOcx.txtNotes tab index 3, reading order 2\n"
        "fx/frmOcx.frm:66: frmOcx.txtName tab index 1, reading order 3\n");
    EXPECT_EQ(m_err.str(), "");
    // A single .frm can be checked without a project. An ordered form gives exit code 0 and no
    // output.
    EXPECT_EQ(Run({"taborder", "--order=strict", "fx/frmABC.frm"}), 0) << "a form in order";
    EXPECT_EQ(Out(), "");
    // --quiet suppresses the listing but keeps exit code 1, so scripts can still tell.
    EXPECT_EQ(Run({"taborder", "--order=strict", "--quiet", "Sample/Sample.vbp"}), 1);
    EXPECT_EQ(Out(), "");
    EXPECT_EQ(Run({"taborder", "--order=strict", "Sample/Sample.vbp"}), 1);
    // Members of a control array are shown with their index in parentheses, such as optKind(0).
    EXPECT_EQ(Out(),
        "Sample/frmEntry.frm:37: frmEntry.txtLast tab index 4, reading order 6\n"
        "Sample/frmEntry.frm:44: frmEntry.txtFirst tab index 2, reading order 3\n"
        "Sample/frmEntry.frm:52: frmEntry.lblLast tab index 3, reading order 7\n"
        "Sample/frmEntry.frm:60: frmEntry.lblFirst tab index 1, reading order 4\n"
        "Sample/frmEntry.frm:69: frmEntry.fraPhone tab index 5, reading order 8\n"
        "Sample/frmEntry.frm:77: frmEntry.optKind(0) tab index 6, reading order 9\n"
        "Sample/frmEntry.frm:87: frmEntry.optKind(1) tab index 7, reading order 10\n"
        "Sample/frmEntry.frm:96: frmEntry.optKind(2) tab index 8, reading order 11\n"
        "Sample/frmEntry.frm:104: frmEntry.txtPhone tab index 10, reading order 13\n"
        "Sample/frmEntry.frm:112: frmEntry.lblPhone tab index 9, reading order 14\n"
        "Sample/frmEntry.frm:123: frmEntry.picPhoto tab index 11, reading order 1\n"
        "Sample/frmEntry.frm:130: frmEntry.fraPhoto tab index 12, reading order 2\n"
        "Sample/frmEntry.frm:137: frmEntry.chkPhoto tab index 14, reading order 12\n"
        "Sample/frmEntry.frm:147: frmEntry.lblPhoto tab index 13, reading order 5\n"
        "Sample/frmAbout.frm:33: frmAbout.cmdOK tab index 0, reading order 2\n"
        "Sample/frmAbout.frm:41: frmAbout.lblVersion tab index 2, reading order 1\n"
        "Sample/frmAbout.frm:58: frmAbout.lblTitle tab index 1, reading order 0\n");
}

// Only TabIndex lines change, the .frx beside the form stays, and a second check finds every
// form in order.
TEST_F(FormsCheck, FixChangesOnlyTabIndexLines)
{
    // Snapshots every file in the fixture folder by name, so any change the fix makes can be
    // compared line by line afterwards.
    std::map<std::string, std::string> before;
    for (const auto& entry : stdfs::directory_iterator(m_base / "fx"))
        before[entry.path().filename().string()] = ReadText(entry.path());
    // The inode and modification time of the ordered form are recorded. Replacing the file would
    // change the inode, and writing it in place would change the time.
    struct stat abcBefore { };
    ::stat((m_base / "fx" / "frmABC.frm").c_str(), &abcBefore);

    // The fix must end with exit code 0. A plain check straight after it must then find nothing to
    // report.
    EXPECT_EQ(Run({"taborder", "--order=strict", "--fix", "fx/TabFixture.vbp"}), 0) << m_err.str();
    EXPECT_EQ(Run({"taborder", "--order=strict", "fx/TabFixture.vbp"}), 0) << Out();

    for (const auto& [name, text] : before) {
        std::string after = ReadText(m_base / "fx" / name);
        std::vector<std::string> was = Lines(text);
        std::vector<std::string> now = Lines(after);
        // Equal line counts show that this fix replaced lines rather than adding or removing any,
        // for these fixtures.
        ASSERT_EQ(now.size(), was.size()) << name;
        for (size_t i = 0; i < was.size(); ++i) {
            if (was[i] != now[i]) {
                // Any line that differs must have been a TabIndex line before. The search string
                // includes the property's usual padding.
                EXPECT_NE(was[i].find("TabIndex        =   "), std::string::npos)
                    << name << " line " << i + 1 << ": " << now[i];
            }
        }
    }
    // The binary .frx file beside the OCX form is left byte for byte.
    EXPECT_EQ(ReadText(m_base / "fx" / "frmOcx.frx"), before["frmOcx.frx"]);
    struct stat abcAfter { };
    ::stat((m_base / "fx" / "frmABC.frm").c_str(), &abcAfter);
    EXPECT_EQ(abcAfter.st_ino, abcBefore.st_ino) << "a form in order is not written at all";
    EXPECT_EQ(abcAfter.st_mtime, abcBefore.st_mtime);

    // frmMain is already in order, so fixing its project must leave its bytes identical.
    std::string main = ReadText(m_base / "Sample" / "frmMain.frm");
    EXPECT_EQ(Run({"taborder", "--order=strict", "--fix", "Sample/Sample.vbp"}), 0) << m_err.str();
    EXPECT_EQ(Run({"taborder", "--order=strict", "Sample/Sample.vbp"}), 0) << Out();
    EXPECT_EQ(ReadText(m_base / "Sample" / "frmMain.frm"), main) << "in order already";
}

// A control of the language without a TabIndex line has the index 0; where reading order gives
// it another, the line is added where the IDE writes it, with the file's own line ends.
TEST_F(FormsCheck, FixAddsATabIndexLineWhereOneIsNeeded)
{
    // An LF-only form in which txtLower has no TabIndex line, so its index is 0, yet it sits below
    // txtUpper (Top 900 against 300). Reading order therefore wants txtUpper at 0 and txtLower at
    // 1.
    std::string text
        = "VERSION 4.00\nBegin VB.Form frmLf \n   Caption         =   \"LF\"\n"
          "   Begin VB.TextBox txtLower \n      Height          =   285\n      Left            =   120\n"
          "      Top             =   900\n      Width           =   1000\n   End\n"
          "   Begin VB.TextBox txtUpper \n      Height          =   285\n      Left            =   120\n"
          "      TabIndex        =   1\n      Top             =   300\n      Width           =   1000\n   "
          "End\nEnd\n"
          "Attribute VB_Name = \"frmLf\"\n";
    WriteText(m_base / "lf.frm", text);
    EXPECT_EQ(Run({"taborder", "--order=strict", "lf.frm"}), 1);
    // The reported line numbers 4 and 13 are the Begin lines of the two controls in the text
    // above.
    EXPECT_EQ(Out(),
        "lf.frm:4: frmLf.txtLower tab index 0, reading order 1\n"
        "lf.frm:13: frmLf.txtUpper tab index 1, reading order 0\n");
    EXPECT_EQ(Run({"taborder", "--order=strict", "--fix", "lf.frm"}), 0) << m_err.str();
    std::string fixed = ReadText(m_base / "lf.frm");
    // The added line sits between Left and Top, in alphabetical position among the properties,
    // with six spaces of indent and LF only.
    EXPECT_NE(
        fixed.find(
            "      Left            =   120\n      TabIndex        =   1\n      Top             =   900\n"),
        std::string::npos)
        << fixed;
    // No CR is introduced into an LF file.
    EXPECT_EQ(fixed.find('\r'), std::string::npos);
    EXPECT_EQ(Run({"taborder", "--order=strict", "lf.frm"}), 0) << Out();
}

// One form is damaged and another can be read. The error must name the file and a line, the
// damaged file stays as written, and the readable forms are still fixed.
TEST_F(FormsCheck, ADamagedFormIsToldWithFileAndLineAndNothingChanges)
{
    std::string damaged = ReadText(m_base / "fx" / "frmFour.frm");
    // Cuts the text at its last "End" before the Attribute lines, so the form's closing End and
    // everything after it are gone and the parser reaches the end while still expecting more.
    damaged.resize(damaged.rfind("End\r\nAttribute"));
    WriteText(m_base / "fx" / "frmFour.frm", damaged);
    std::string auto_ = ReadText(m_base / "fx" / "frmAuto.frm");
    // With --fix, a read error still gives exit code 2.
    EXPECT_EQ(Run({"taborder", "--order=strict", "--fix", "fx/TabFixture.vbp"}), 2);
    std::string err = m_err.str();
    EXPECT_NE(err.find("frmFour.frm:"), std::string::npos) << err;
    EXPECT_NE(err.find(": expected "), std::string::npos) << err;
    EXPECT_EQ(ReadText(m_base / "fx" / "frmFour.frm"), damaged);
    EXPECT_NE(ReadText(m_base / "fx" / "frmAuto.frm"), auto_) << "the forms that can be read are still fixed";

    // A missing form file gives exit code 2 and "cannot be read", with the file named first.
    EXPECT_EQ(Run({"taborder", "--order=strict", "nowhere.frm"}), 2);
    EXPECT_NE(m_err.str().find("nowhere.frm: cannot be read"), std::string::npos) << m_err.str();
    WriteText(m_base / "missing.vbp", "Form=frmGone.frm\r\n");
    EXPECT_EQ(Run({"taborder", "--order=strict", "missing.vbp"}), 2);
    EXPECT_NE(
        m_err.str().find("missing.vbp:1: the form file frmGone.frm it lists is not there"), std::string::npos)
        << m_err.str();
}

TEST_F(FormsCheck, JsonHasOneObjectPerForm)
{
    // The JSON output is an array with one object per form, in argument order. Each object holds
    // the current and proposed order as name lists and one entry per moved control. "index" -1
    // marks a control that is not in an array. frmABC is listed with "reported": false.
    EXPECT_EQ(Run({"taborder", "--order=strict", "--format=json", "fx/frmMDI.frm", "fx/frmABC.frm"}), 1);
    std::string json = Out();
    for (const char* part : {"[\n {\"file\": \"fx/frmMDI.frm\", \"form\": \"frmMDI\", \"order\": \"strict\"",
             "\"reported\": true", "\"current\": [\"picToolbar\", \"cmdOpen\", \"cmdNew\"]",
             "\"proposed\": [\"picToolbar\", \"cmdNew\", \"cmdOpen\"]",
             "{\"name\": \"cmdOpen\", \"index\": -1, \"current\": 1, \"proposed\": 2, \"line\": 27}",
             ",\n {\"file\": \"fx/frmABC.frm\", \"form\": \"frmABC\", \"order\": \"strict\", \"rightToLeft\": false, "
             "\"reported\": false"}) {
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
    }
}

TEST_F(FormsCheck, TheCommandLine)
{
    // --help returns 0 and prints usage to the output stream.
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(m_out.str().find("twk-forms render FORM.frm -o FILE.png [--tab-order] [--lint]"), std::string::npos);
    // Every malformed command line below returns 2: no subcommand, taborder with no files, an
    // unknown option, render without -o, and an unknown subcommand.
    EXPECT_EQ(Run({}), 2);
    EXPECT_EQ(Run({"taborder"}), 2);
    EXPECT_EQ(Run({"taborder", "--order=strict", "--fixx", "fx/frmABC.frm"}), 2);
    EXPECT_NE(m_err.str().find("unknown option --fixx"), std::string::npos);
    EXPECT_EQ(Run({"render", "fx/frmABC.frm"}), 2);
    EXPECT_EQ(Run({"frobnicate"}), 2);
}

TEST_F(FormsCheck, RenderDrawsTheFormWithItsNumbers)
{
    // Renders the same form without and then with --tab-order. The picture is one pixel per 15
    // twips, so the 5520 by 4005 twip form becomes 368 by 267 pixels.
    for (bool numbers : {false, true}) {
        std::vector<std::string> args {"render", "fx/frmABC.frm", "-o", "abc.png"};
        if (numbers)
            args.push_back("--tab-order");
        ASSERT_EQ(Run(args), 0) << m_err.str();
        std::string bytes = ReadText(m_base / "abc.png");
        std::expected<gfx::Bitmap, std::string> picture
            = gfx::DecodePng(std::vector<uint8_t>(bytes.begin(), bytes.end()));
        ASSERT_TRUE(picture.has_value()) << picture.error();
        EXPECT_EQ(picture->Width(), 5520 / 15);
        EXPECT_EQ(picture->Height(), 4005 / 15);
        // Counts the pure yellow pixels. A plain render must have none; the numbered render draws
        // its three tab numbers on yellow.
        int yellow = 0;
        for (int y = 0; y < picture->Height(); ++y)
            for (int x = 0; x < picture->Width(); ++x)
                yellow += picture->GetPixel(x, y) == gfx::RGB(255, 255, 0);
        if (numbers)
            EXPECT_GT(yellow, 3 * 20) << "three numbers on yellow";
        else
            EXPECT_EQ(yellow, 0);
    }
    // A render that fails leaves no output file behind.
    EXPECT_EQ(Run({"render", "fx/nothing.frm", "-o", "x.png"}), 2);
    EXPECT_FALSE(stdfs::exists(m_base / "x.png"));
}

// The order twk-forms computes is the order the server's AutoTab sets in the IDE.
TEST_F(FormsCheck, TheSameOrderAsAutoTabInTheIde)
{
    // Starts a real IDE session on a fresh root with no data folder and opens the fixture project,
    // so the server add-in runs against the same forms the checker reads.
    auto layout = apps::PrepareRoot(m_base / "root", std::nullopt);
    ASSERT_TRUE(layout.has_value()) << layout.error();
    std::ostringstream sessionErr;
    apps::Session session(*layout, sessionErr);
    apps::SessionOptions options;
    options.project = (m_base / "fx" / "TabFixture.vbp").string();
    ASSERT_TRUE(session.Start(options).has_value());
    server::ServerState* state = nullptr;
    // Walks each server process's forms looking for the TWKMain toolbar form to get the server's
    // state. If several such forms exist, the last one found is used.
    for (win::ProcessId pid : session.ServerProcesses())
        if (forms::Program* program = forms::Program::Of(session.Desktop(), pid))
            for (forms::Form* form : program->Forms())
                if (auto* toolbar = dynamic_cast<server::toolbar::TWKMain*>(form))
                    state = &toolbar->State();
    ASSERT_NE(state, nullptr);

    apps::forms_check::FormReader reader;
    // For one form: read it with the checker, open its designer, and send command 10125 to the
    // server's main window, after which TabOrder must hold an AutoTab dialog. Then apply the
    // dialog and compare each control's TabIndex with the checker's expected value. The RunFor
    // calls let the desktop handle the queued messages before the next step looks at their result.
    auto compare = [&](const std::string& hostPath, std::string_view formName) {
        std::expected<apps::forms_check::FormCheck, apps::forms_check::FileProblem> checked
            = reader.ReadForm(hostPath);
        ASSERT_TRUE(checked.has_value()) << checked.error().Message();
        ASSERT_TRUE(session.Ide()->ShowDesigner(formName).has_value()) << formName;
        session.Desktop().RunFor(300);
        session.Desktop().PostMessage(state->Handles().mainWindow, win::WM_COMMAND, 10125, 0);
        session.Desktop().RunFor(200);
        server::layout::TabOrderTool* tool = server::layout::TabOrder(*state);
        ASSERT_TRUE(tool && tool->AutoTabDialog()) << formName;
        tool->AutoTabDialog()->Apply();
        session.Desktop().RunFor(200);
        ide::Component* component = *session.Ide()->ActiveProject()->FindComponent(formName);
        const std::vector<ide::ControlModel*>& controls = component->Form()->ControlTemplates();
        // The checker's controls and the IDE's control templates are compared by position, so both
        // must list the same controls in the same order.
        ASSERT_EQ(controls.size(), checked->controls.size()) << formName;
        for (size_t i = 0; i < controls.size(); ++i) {
            ide::Expected<ide::Value> index = controls[i]->GetProperty("TabIndex");
            // A control without a readable TabIndex counts as -1, so it fails against any expected
            // index of 0 or more.
            int32_t set = index ? static_cast<int32_t>(index->AsNumber()) : -1;
            EXPECT_EQ(set, checked->controls[i].expected)
                << formName << "." << checked->controls[i].DisplayName();
        }
    };
    for (const char* form : {"frmAuto", "frmUser", "frmNested", "frmMDI", "frmOcx", "frmFour"})
        compare((m_base / "fx" / (std::string(form) + ".frm")).string(), form);

    // The project is opened through the session's drive path, not the host path, before its three
    // forms are compared the same way.
    auto sample = session.ToDrivePath((m_base / "Sample" / "Sample.vbp").string());
    ASSERT_TRUE(sample.has_value());
    ASSERT_TRUE(session.Ide()->OpenProject(*sample).has_value());
    for (const char* form : {"frmEntry", "frmMain", "frmAbout"})
        compare((m_base / "Sample" / (std::string(form) + ".frm")).string(), form);
}

} // namespace
