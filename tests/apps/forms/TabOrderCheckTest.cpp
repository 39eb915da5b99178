// twk-forms taborder on small forms of our own: what is reported and what is not, the fix that
// keeps every plausible access key and every byte but the TabIndex lines, and the states a form
// file can be in when the fix writes it.
#include "apps/FormsCheck.h"
#include "apps/forms/FormSources.h"
#include "platform/fs/FileSystem.h"
#include "tests/apps/forms/FormFixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;
using namespace formfixture;

// Fixture that gives each test its own scratch folder and runs the tool into two captured streams,
// so a test checks exit code, output and errors of one call at a time.
class TabOrderCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test gets its own folder, named after the test and the process id, so two tests or
        // two processes never share one; for example "twk-taborder-FileStates-4711" under the
        // system temp folder.
        m_base = stdfs::temp_directory_path()
            / ("twk-taborder-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "-"
                + std::to_string(::getpid()));
        // Clears anything left under the same name by an earlier run before the test writes its
        // forms.
        stdfs::remove_all(m_base);
        stdfs::create_directories(m_base);
    }
    void TearDown() override
    {
        std::error_code ec;
        // FileStates leaves "locked" without write permission, and remove_all cannot delete a file
        // inside such a folder; owner rights come back first. The error_code overload keeps this
        // from throwing in tests that never made the folder.
        stdfs::permissions(m_base / "locked", stdfs::perms::owner_all, ec);
        stdfs::remove_all(m_base);
    }

    // Returns the full path, which is what the tool is given and what it prints back.
    std::string Put(const std::string& name, const std::string& text)
    {
        WriteText(m_base / name, text);
        return (m_base / name).string();
    }
    // Both streams are emptied first, so Out() and m_err hold only what this one call wrote.
    int Run(std::vector<std::string> args)
    {
        m_out.str({});
        m_err.str({});
        return apps::forms_check::RunTwkForms(args, m_out, m_err);
    }
    // Removes every copy of the scratch folder prefix, so expected text can name files bare:
    // "/tmp/twk-taborder-X-42/frmLogin.frm:19: ..." becomes "frmLogin.frm:19: ...".
    std::string Out() const
    {
        std::string text = m_out.str();
        std::string base = m_base.string() + "/";
        // Each search starts again from the front after an erase, so a prefix printed more than
        // once on a line is removed too.
        for (size_t at; (at = text.find(base)) != std::string::npos;)
            text.erase(at, base.size());
        return text;
    }

    stdfs::path m_base;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

// The builders add a fixed size to Place, and a quoted Caption as a form file stores it.
Ctl Box(std::string name, int left, int top, int tab) { return Make("TextBox", std::move(name), Place(left, top, tab)); }
Ctl Button(std::string name, std::string caption, int left, int top, int tab)
{
    return Make("CommandButton", std::move(name), Place(left, top, tab, 1095, 375), {{"Caption", "\"" + caption + "\""}});
}
Ctl Label(std::string name, std::string caption, int left, int top, int tab)
{
    return Make("Label", std::move(name), Place(left, top, tab, 900, 195), {{"Caption", "\"" + caption + "\""}});
}

// A login form whose labels sit 30 twips below their boxes so that the baselines line up.
std::vector<Ctl> Login(int userLabel, int user, int passLabel, int pass)
{
    // The arguments are tab indexes: Login(1, 0, 3, 2) gives txtUser 0, lblUser 1, txtPass 2,
    // lblPass 3, so each label comes after the box it captions; Login(0, 1, 2, 3) puts each label
    // just before its box.
    return {Box("txtUser", 1200, 120, user), Label("lblUser", "&User Name:", 120, 150, userLabel),
        Box("txtPass", 1200, 600, pass), Label("lblPass", "&Password:", 120, 630, passLabel)};
}

TEST_F(TabOrderCheck, ReportsWhatAReviewerCaresAbout)
{
    // The frame is number 4 and holds numbers 5 and 7, while txtPhone outside it is 6, so Tab
    // leaves the frame between its two boxes.
    Ctl frame = Make("Frame", "fraAddress", Place(120, 1200, 4, 2500, 1500), {{"Caption", "\"Address\""}},
        {Box("txtStreet", 120, 240, 5), Box("txtCity", 120, 720, 7)});
    // flowExit and flowOut are the results in the default order and strictExit the exit code with
    // --order=strict; in these cases an exit of 1 comes with reported lines and 0 with none.
    struct Case {
        const char* what;
        std::string form;
        int flowExit;
        std::string flowOut;
        int strictExit;
    };
    std::vector<Case> cases {
        {"the strict order would send Alt+U to the password box",
            Form("frmLogin", Login(0, 1, 2, 3)), 0, "", 1},
        {"a label after its box sends its key on to the next box, in the strict order",
            Form("frmLogin", Login(1, 0, 3, 2)), 1,
            "frmLogin.frm:19: frmLogin.lblUser: Alt+U reaches txtPass, not txtUser it captions\n"
            "frmLogin.frm:34: frmLogin.lblPass: Alt+P reaches txtUser, not txtPass it captions\n",
            0},
        {"two buttons 45 twips apart, numbered left to right",
            Form("frmButtons", {Button("cmdOK", "OK", 3000, 2045, 1), Button("cmdCancel", "Cancel", 4200, 2000, 2),
                                   Box("txtName", 120, 120, 0)}),
            0, "", 1},
        {"a label above its box",
            Form("frmAbove", {Label("lblName", "&Name:", 120, 120, 0), Box("txtName", 120, 360, 1)}), 0, "", 0},
        {"a frame whose contents come back after a control outside it",
            Form("frmFrame", {Box("txtName", 120, 120, 0), frame, Box("txtPhone", 3000, 1440, 6)}), 1,
            "frmFrame.frm:32: frmFrame.txtCity: out of its container fraAddress: Tab leaves it after txtStreet for "
            "txtPhone and comes back here\n"
            "frmFrame.frm:40: frmFrame.txtPhone: out of its row: Tab reaches it after txtStreet, reading order after "
            "txtCity\n",
            1},
        {"a right-to-left form numbered left to right",
            Form("frmArabic", {Box("txtLeft", 120, 120, 0), Box("txtRight", 2400, 120, 1)}, "",
                {{"RightToLeft", "-1  'True"}}),
            1,
            "frmArabic.frm:12: frmArabic.txtLeft: out of order in its row: Tab reaches it first, reading order "
            "after txtRight\n",
            0},
        {"a control array split by another control",
            Form("frmArray", {Make("TextBox", "txtPart", Place(120, 120, 0), {{"Index", "0"}}),
                                 Box("txtOther", 2400, 120, 1),
                                 Make("TextBox", "txtPart", Place(120, 600, 2), {{"Index", "1"}})}),
            0, "", 0},
    };
    for (const Case& c : cases) {
        // 14 is the length of "Begin VB.Form ": the form name runs from there to the next space,
        // so "Begin VB.Form frmLogin" is saved as frmLogin.frm, the file name the expected lines
        // start with.
        size_t name = c.form.find("Begin VB.Form ") + 14;
        std::string file = Put(c.form.substr(name, c.form.find(' ', name) - name) + ".frm", c.form);
        // On failure the raw output and errors are printed as well, with the folder prefix still
        // in them.
        EXPECT_EQ(Run({"taborder", file}), c.flowExit) << c.what << "\n" << m_out.str() << m_err.str();
        EXPECT_EQ(Out(), c.flowOut) << c.what;
        EXPECT_EQ(Run({"taborder", "--order=strict", file}), c.strictExit) << c.what << "\n" << m_out.str();
        stdfs::remove(file);
    }
}

// Only TabIndex lines change; CR LF, a code-page caption and a missing last line end stay; the
// reported key reaches its box afterwards and a second check is clean.
TEST_F(TabOrderCheck, TheFixChangesOnlyTabIndexLinesAndMendsTheKey)
{
    // Login(1, 0, 3, 2) is the layout the flow order reports, so --fix has something to renumber.
    std::vector<Ctl> controls = Login(1, 0, 3, 2);
    // A caption holding a byte outside ASCII, which the fix must write back as the same byte.
    controls.push_back(Make("Label", "lblCafe", Place(3000, 120, 4, 900, 195), {{"Caption", "\"Caf\xE9\""}}));
    // The code section uses CR LF and has no line end after its last line.
    std::string text = Form("frmLogin", controls, "Option Explicit\r\nPrivate Sub Form_Load()\r\nEnd Sub");
    std::string file = Put("frmLogin.frm", text);
    // ASSERT stops the test here, since every later check reads the file this call wrote.
    ASSERT_EQ(Run({"taborder", "--fix", file}), 0) << m_err.str();
    EXPECT_EQ(Out(),
        "frmLogin.frm: frmLogin: 4 tab indexes renumbered\n"
        "frmLogin.frm:19: frmLogin.lblUser: Alt+U now reaches txtUser, not txtPass\n"
        "frmLogin.frm:34: frmLogin.lblPass: Alt+P now reaches txtPass, not txtUser\n");
    std::string fixed = ReadText(file);
    // The size stays equal here because every index involved, before and after, has one digit.
    ASSERT_EQ(fixed.size(), text.size());
    std::istringstream was(text);
    std::istringstream now(fixed);
    int line = 0;
    // getline splits only at LF, so each CR stays in the compared text, and any line that differs,
    // CR included, must be a TabIndex line.
    for (std::string a, b; std::getline(was, a) && std::getline(now, b);) {
        ++line;
        if (a != b) {
            EXPECT_NE(a.find("TabIndex        =   "), std::string::npos) << "line " << line << ": " << b;
        }
    }
    EXPECT_NE(fixed.find("Caf\xE9"), std::string::npos);
    EXPECT_TRUE(fixed.ends_with("End Sub"));
    // After the fix, the check finds nothing left to report.
    EXPECT_EQ(Run({"taborder", file}), 0) << Out();

    // A second fix has nothing to renumber, prints nothing and leaves the file as it is.
    EXPECT_EQ(Run({"taborder", "--fix", file}), 0);
    EXPECT_EQ(Out(), "") << "a form not reported is not written";
}

TEST_F(TabOrderCheck, JsonGivesSequencesAndKeyTargets)
{
    std::string file = Put("frmLogin.frm", Form("frmLogin", Login(1, 0, 3, 2)));
    // Exit 1 as in the text format: the form is still reported.
    ASSERT_EQ(Run({"taborder", "--format=json", file}), 1);
    std::string json = m_out.str();
    // Labels take no place in the sequences, so current and proposed both list only the two boxes
    // in the same order; what moves is where each label falls, shown by its before and after
    // targets.
    for (const char* part : {"\"current\": [\"txtUser\", \"txtPass\"]", "\"proposed\": [\"txtUser\", \"txtPass\"]",
             "{\"control\": \"lblUser\", \"key\": \"U\", \"line\": 19, \"before\": \"txtPass\", \"after\": \"txtUser\", "
             "\"plausibleBefore\": false, \"plausibleAfter\": true}",
             "\"reported\": true", "\"order\": \"flow\""}) {
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
    }
}

// Each state a form file can be in when --fix writes it, with the exit code and the file after.
TEST_F(TabOrderCheck, FileStates)
{
    std::string text = Form("frmLogin", Login(1, 0, 3, 2));
    // Any difference from the text that was written counts as the fix having reached the file.
    auto fixedIn = [&](const std::string& file) { return ReadText(file) != text; };

    std::string readOnly = Put("readonly.frm", text);
    // No write bit for anyone: --fix exits 2 with a message and leaves the bytes alone.
    stdfs::permissions(readOnly, stdfs::perms::owner_read | stdfs::perms::group_read | stdfs::perms::others_read);
    EXPECT_EQ(Run({"taborder", "--fix", readOnly}), 2);
    EXPECT_EQ(m_err.str(), readOnly + ": read-only, not changed\n");
    EXPECT_FALSE(fixedIn(readOnly));

    std::string target = Put("target.frm", text);
    stdfs::create_directory(m_base / "links");
    // The link's target is relative to the links folder, so it names target.frm in the scratch
    // folder.
    stdfs::create_symlink("../target.frm", m_base / "links" / "link.frm");
    EXPECT_EQ(Run({"taborder", "--fix", (m_base / "links" / "link.frm").string()}), 0) << m_err.str();
    EXPECT_TRUE(stdfs::is_symlink(m_base / "links" / "link.frm")) << "the link stays a link";
    EXPECT_TRUE(fixedIn(target)) << "its target takes the fix";

    std::string shared = Put("mode.frm", text);
    // 0640: the fixed file must come back with this mode, not the default for a new file.
    stdfs::permissions(shared, stdfs::perms::owner_read | stdfs::perms::owner_write | stdfs::perms::group_read);
    EXPECT_EQ(Run({"taborder", "--fix", shared}), 0) << m_err.str();
    EXPECT_TRUE(fixedIn(shared));
    EXPECT_EQ(stdfs::status(shared).permissions() & stdfs::perms::all,
        stdfs::perms::owner_read | stdfs::perms::owner_write | stdfs::perms::group_read);

    // A folder that takes no new file: the write fails at the temporary and the old file stays.
    stdfs::create_directory(m_base / "locked");
    std::string locked = (m_base / "locked" / "frmLogin.frm").string();
    WriteText(locked, text);
    fs::FaultInjector faults;
    // The injector makes the save fail at its Write step as a read-only folder would, which also
    // works where the process runs as root.
    faults.Arm(fs::SaveStep::Write, fs::SaveFault::ReadOnlyFolder);
    // WriteFormFile is called directly with contents "x"; the file must not change, and no
    // temporary may stay behind.
    std::expected<void, apps::formfacts::FactsProblem> written = apps::formfacts::WriteFormFile(locked, "x", &faults);
    ASSERT_FALSE(written.has_value());
    // rfind with start 0 matches only at the start, so this checks that the message begins with
    // the path and "cannot be written: ".
    EXPECT_EQ(written.error().Message().rfind(locked + ": cannot be written: ", 0), 0u) << written.error().Message();
    EXPECT_FALSE(fixedIn(locked));
    // Root ignores directory permissions, so the real read-only folder is tried only for other
    // users.
    if (::geteuid() != 0) {
        // Read and search rights only: existing files can be read but no new file can be made in
        // the folder.
        stdfs::permissions(m_base / "locked", stdfs::perms::owner_read | stdfs::perms::owner_exec);
        EXPECT_EQ(Run({"taborder", "--fix", locked}), 2);
        EXPECT_NE(m_err.str().find(locked + ": cannot be written: "), std::string::npos) << m_err.str();
        EXPECT_FALSE(fixedIn(locked));
    }
    std::vector<std::string> left;
    // Searches the whole scratch folder, covering every write in this test, the failed ones
    // included.
    for (const auto& entry : stdfs::recursive_directory_iterator(m_base))
        if (entry.path().filename().string().ends_with(".tmp"))
            left.push_back(entry.path().string());
    EXPECT_TRUE(left.empty()) << "no temporary is left behind";
}

} // namespace
