// twk-forms lint on small forms of our own: each rule with a finding and a near miss, the
// baseline round trip, the rule switches, --fail-on and the exit codes.
#include "apps/FormsCheck.h"
#include "apps/forms/Lint.h"
#include "tests/apps/forms/FormFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;
using namespace formfixture;
using apps::formfacts::LintFinding;

// A TextBox with the default size from Place.
Ctl Box(std::string name, int left, int top, int tab, std::vector<std::pair<std::string, std::string>> extra = {})
{
    return Make("TextBox", std::move(name), Place(left, top, tab), std::move(extra));
}
// Caption comes first, then the caller's extra properties, then position and size at 1095 by 285.
Ctl Captioned(std::string cls, std::string name, std::string caption, int left, int top, int tab,
    std::vector<std::pair<std::string, std::string>> extra = {})
{
    extra.insert(extra.begin(), {"Caption", "\"" + caption + "\""});
    return Make(std::move(cls), std::move(name), Place(left, top, tab, 1095, 285), std::move(extra));
}
// Menus carry only a caption and their submenus, with no position or tab index.
Ctl Menu(std::string name, std::string caption, std::vector<Ctl> inner = {})
{
    return Ctl {"Menu", std::move(name), {{"Caption", "\"" + caption + "\""}}, std::move(inner)};
}

// Parses the text under the name "f.frm" and lints it with the default rules. A parse failure
// fails the test and gives no findings; error() is reached only then, because the streamed message
// is evaluated only when the check fails.
std::vector<LintFinding> Lint(const std::string& text)
{
    std::expected<apps::formfacts::FormFacts, apps::formfacts::FactsProblem> facts
        = apps::formfacts::ReadFormFacts(text, "f.frm");
    EXPECT_TRUE(facts.has_value()) << facts.error().Message();
    return facts ? apps::formfacts::LintForm(*facts, apps::formfacts::DefaultLintRules()) : std::vector<LintFinding> {};
}

// One form per rule: the control that must be reported, with a part of its message, and a near
// miss beside it that must not be.
TEST(Lint, EachRuleFindsItsFaultAndNotItsNearMiss)
{
    struct Case {
        std::string rule;
        std::string form;
        std::string found; // "frmX.control: part of the message"
        std::string nearMiss; // "frmX.control"
    };
    // The near misses: optKind(0) and optKind(1) share &Kind as one control array; "&&" is a
    // literal ampersand; lblCode's next stop is txtCode beside it; fraWhole's children take tab
    // indexes 5 and 6 with nothing between them; txtNextRow lies below txtTopRight; txtUpdate
    // starts hidden but Form_Load shows it; lblNote is not at tab index 0; lblHelp's handler has
    // the same body as mnuHelp_Click; txtParked lies far off to the left at -75000.
    std::vector<Case> cases {
        {"duplicate-access-key",
            Form("frmKeys",
                {Captioned("CommandButton", "cmdSave", "&Save", 120, 120, 0),
                    Captioned("CommandButton", "cmdSearch", "&Search", 1320, 120, 1),
                    Captioned("OptionButton", "optKind", "&Kind", 120, 600, 2, {{"Index", "0"}}),
                    Captioned("OptionButton", "optKind", "&Kind", 1320, 600, 3, {{"Index", "1"}}),
                    Captioned("CheckBox", "chkAnd", "Salt && Pepper", 120, 1000, 4)}),
            "frmKeys.cmdSearch: Alt+S is also the key of cmdSave", "frmKeys.optKind(1)"},
        {"duplicate-menu-key",
            Form("frmMenus",
                {Menu("mnuFile", "&File", {Menu("mnuOpen", "&Open"), Menu("mnuOptions", "&Options"), Menu("mnuFind", "&Find")}),
                    Menu("mnuEdit", "&Edit")}),
            "frmMenus.mnuOptions: Alt+O is also the key of mnuOpen in the menu mnuFile", "frmMenus.mnuFind"},
        {"label-key-target",
            Form("frmLabels",
                {Captioned("Label", "lblCode", "&Code:", 120, 150, 0), Box("txtCode", 1320, 120, 1),
                    Captioned("Label", "lblName", "&Name:", 120, 650, 2), Box("txtFar", 120, 2400, 3),
                    Box("txtName", 1320, 620, 4)}),
            "frmLabels.lblName: Alt+N reaches txtFar, not txtName it captions", "frmLabels.lblCode"},
        {"container-reentry",
            Form("frmFrames",
                {Make("Frame", "fraBack", Place(120, 120, 0, 2500, 1500), {{"Caption", "\"Back\""}},
                     {Box("txtIn1", 120, 240, 1), Box("txtIn2", 120, 720, 3)}),
                    Box("txtOut", 3000, 240, 2),
                    Make("Frame", "fraWhole", Place(120, 2000, 4, 2500, 1500), {{"Caption", "\"Whole\""}},
                        {Box("txtWhole1", 120, 240, 5), Box("txtWhole2", 120, 720, 6)})}),
            "frmFrames.txtIn2: the Tab key leaves fraBack for txtOut and comes back to txtIn2", "frmFrames.txtWhole2"},
        {"tab-step-back",
            Form("frmSteps",
                {Box("txtBottomRight", 3000, 2000, 0), Box("txtTopLeft", 120, 120, 1), Box("txtTopRight", 3000, 120, 2),
                    Box("txtNextRow", 120, 600, 3)}),
            "frmSteps.txtTopLeft: the Tab key goes up and left to it from txtBottomRight", "frmSteps.txtNextRow"},
        {"hidden-tab-stop",
            Form("frmHidden",
                {Make("PictureBox", "picLine", Place(120, 1000, 0, 4000, 30)),
                    Make("PictureBox", "picRule", Place(120, 1200, 1, 4000, 30), {{"TabStop", "0   'False"}}),
                    Box("txtUpdate", 120, 120, 2, {{"Visible", "0   'False"}})},
                "Private Sub Form_Load()\r\n    txtUpdate.Visible = True\r\nEnd Sub\r\n"),
            "frmHidden.picLine: a tab stop on a control that is 2 pixels thin", "frmHidden.txtUpdate"},
        {"first-stop-unfocusable",
            Form("frmFirst",
                {Box("txtFirst", 120, 120, 0, {{"Enabled", "0   'False"}}), Box("txtSecond", 120, 600, 1),
                    Captioned("Label", "lblNote", "&Note", 120, 1200, 2)}),
            "frmFirst.txtFirst: tab index 0 on a control that is disabled; the form opens on txtSecond",
            "frmFirst.lblNote"},
        {"click-only-label",
            Form("frmClicks",
                {Make("Label", "lblLink", Place(120, 120, 0, 1500, 195), {{"Caption", "\"Visit us\""}}),
                    Make("Label", "lblHelp", Place(120, 600, 1, 1500, 195), {{"Caption", "\"Help\""}}),
                    Menu("mnuHelp", "&Help")},
                "Private Sub lblLink_Click()\r\n    OpenSite\r\n    Beep\r\nEnd Sub\r\n"
                "Private Sub lblHelp_Click()\r\n    ShowHelp\r\nEnd Sub\r\n"
                "Private Sub mnuHelp_Click()\r\n    ShowHelp\r\nEnd Sub\r\n"),
            "frmClicks.lblLink: a click on it runs lblLink_Click", "frmClicks.lblHelp"},
        {"outside-container",
            Form("frmOutside",
                {Make("Frame", "fraSmall", Place(120, 120, 0, 2000, 1000), {{"Caption", "\"Small\""}},
                    {Box("txtLost", 5000, 240, 1), Box("txtParked", -75000, 240, 2)})}),
            "frmOutside.txtLost: lies wholly outside fraSmall", "frmOutside.txtParked"},
    };
    for (const Case& c : cases) {
        std::vector<LintFinding> findings = Lint(c.form);
        bool found = false;
        for (const LintFinding& f : findings) {
            std::string text = f.subject + ": " + f.message;
            // A finding matches on its rule id and on the start of "subject: message", so the tail
            // of the message may change.
            if (f.rule->id == c.rule && text.starts_with(c.found))
                found = true;
            // Every finding of the rule is compared with the near miss by exact subject.
            EXPECT_FALSE(f.rule->id == c.rule && f.subject == c.nearMiss) << c.rule << ": near miss " << text;
        }
        // All the findings go into the failure message, so a missing expected finding can be read
        // against what was reported.
        std::string all;
        for (const LintFinding& f : findings)
            all += f.Text() + "\n";
        EXPECT_TRUE(found) << c.rule << ": expected " << c.found << "\n" << all;
    }
}

class LintCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name carries the test name and the pid, so each test in this fixture and each
        // test process gets its own folder.
        m_base = stdfs::temp_directory_path()
            / ("twk-lint-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-"
                + std::to_string(::getpid()));
        stdfs::remove_all(m_base);
        stdfs::create_directories(m_base);
    }
    void TearDown() override { stdfs::remove_all(m_base); }

    int Run(std::vector<std::string> args)
    {
        // The streams are cleared before each run, so the checks see only that run's output.
        m_out.str({});
        m_err.str({});
        return apps::forms_check::RunTwkForms(args, m_out, m_err);
    }
    std::string Path(const std::string& name) const { return (m_base / name).string(); }

    stdfs::path m_base;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

// cmdSave and cmdSearch both take Alt+S. extraDuplicate adds cmdSend, a third control on the same
// key.
std::string KeysForm(bool extraDuplicate)
{
    std::vector<Ctl> controls {Captioned("CommandButton", "cmdSave", "&Save", 120, 120, 0),
        Captioned("CommandButton", "cmdSearch", "&Search", 1320, 120, 1), Box("txtName", 120, 600, 2)};
    if (extraDuplicate)
        controls.push_back(Captioned("CommandButton", "cmdSend", "&Send", 2520, 120, 3));
    return Form("frmKeys", controls);
}

// Today's findings recorded, a clean re-run passes; one new duplicate key fails with its line.
TEST_F(LintCommand, BaselineRoundTrip)
{
    WriteText(Path("frmKeys.frm"), KeysForm(false));
    EXPECT_EQ(Run({"lint", Path("frmKeys.frm")}), 1);
    EXPECT_EQ(m_out.str(), Path("frmKeys.frm") + ":20: error duplicate-access-key: frmKeys.cmdSearch: Alt+S is also the key of cmdSave\n");
    // Writing the baseline exits with 0 even though findings exist, and a later run against that
    // baseline prints nothing.
    EXPECT_EQ(Run({"lint", "--write-baseline", Path("baseline.txt"), Path("frmKeys.frm")}), 0) << m_err.str();
    EXPECT_EQ(Run({"lint", "--baseline", Path("baseline.txt"), Path("frmKeys.frm")}), 0) << m_out.str();
    EXPECT_EQ(m_out.str(), "");

    WriteText(Path("frmKeys.frm"), KeysForm(true));
    EXPECT_EQ(Run({"lint", "--baseline", Path("baseline.txt"), Path("frmKeys.frm")}), 1);
    EXPECT_EQ(m_out.str(), Path("frmKeys.frm") + ":35: error duplicate-access-key: frmKeys.cmdSend: Alt+S is also the key of cmdSave\n");

    // A baseline that cannot be read is an argument error (exit 2).
    EXPECT_EQ(Run({"lint", "--baseline", Path("none.txt"), Path("frmKeys.frm")}), 2);
    EXPECT_EQ(m_err.str(), Path("none.txt") + ": cannot be read\n");
}

TEST_F(LintCommand, SwitchesLevelsAndExitCodes)
{
    WriteText(Path("frmKeys.frm"), KeysForm(false));
    std::string form = Path("frmKeys.frm");
    struct Case {
        std::vector<std::string> args;
        int exit;
    };
    // Exit 1 means an error finding, 0 a clean result or a disabled rule, and 2 an unknown rule,
    // an unknown format, a missing file or no file at all.
    std::vector<Case> cases {
        {{"lint", form}, 1},
        {{"lint", "--disable", "duplicate-access-key", form}, 0},
        {{"lint", "--disable=all", "--enable=duplicate-access-key", form}, 1},
        {{"lint", "--fail-on=none", form}, 0},
        {{"lint", "--disable", "no-such-rule", form}, 2},
        {{"lint", "--format=xml", form}, 2},
        {{"lint", Path("missing.frm")}, 2},
        {{"lint"}, 2},
        {{"lint", "--explain", "tab-step-back"}, 0},
        {{"lint", "--rules"}, 0},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args)
            shown += arg + " ";
        EXPECT_EQ(Run(c.args), c.exit) << shown << "\n" << m_out.str() << m_err.str();
    }
    // A warning fails only from --fail-on=warning down.
    WriteText(Path("frmSteps.frm"),
        Form("frmSteps", {Box("txtBottomRight", 3000, 2000, 0), Box("txtTopLeft", 120, 120, 1)}));
    EXPECT_EQ(Run({"lint", Path("frmSteps.frm")}), 0);
    EXPECT_NE(m_out.str().find("warning tab-step-back"), std::string::npos) << m_out.str();
    EXPECT_EQ(Run({"lint", "--fail-on=warning", Path("frmSteps.frm")}), 1);

    EXPECT_EQ(Run({"lint", "--explain", "tab-step-back"}), 0);
    // rfind from position 0 checks that the output begins with this text.
    EXPECT_EQ(m_out.str().rfind("tab-step-back (warning): a tab step goes wholly up and left of the previous stop\n\n", 0), 0u)
        << m_out.str();
}

TEST_F(LintCommand, JsonAndSarifCarryTheFindings)
{
    // The space in the file name must come out as %20 in the SARIF location. The JSON output has
    // both the finding and a count for each rule.
    WriteText(Path("frm Keys.frm"), KeysForm(false));
    ASSERT_EQ(Run({"lint", "--format=json", Path("frm Keys.frm")}), 1);
    EXPECT_NE(m_out.str().find("\"rule\": \"duplicate-access-key\", \"severity\": \"error\""), std::string::npos) << m_out.str();
    EXPECT_NE(m_out.str().find("\"duplicate-access-key\": 1"), std::string::npos) << m_out.str();
    ASSERT_EQ(Run({"lint", "--format=sarif", Path("frm Keys.frm")}), 1);
    std::string sarif = m_out.str();
    EXPECT_NE(sarif.find("\"version\": \"2.1.0\""), std::string::npos);
    // startLine 20 is the same line the text format reports for cmdSearch.
    EXPECT_NE(sarif.find("frm%20Keys.frm\"}, \"region\": {\"startLine\": 20}"), std::string::npos) << sarif;
}

} // namespace
