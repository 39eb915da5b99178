// The scenario runner against the real stand-in IDE: the scripted user's clicks, menus, keys and
// dialogs, and what the print commands show.
#include "apps/Runner.h"
#include "apps/RootSetup.h"
#include "apps/Session.h"
#include "ide/Ide.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/Program.h"
#include "platform/gfx/ImageFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;

// Splits on '\n' only, so a '\r' before it stays in the line; a final newline adds no empty entry,
// and empty text gives an empty vector.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Each test gets its own temporary directory holding a copy of the Sample example and a prepared
// root, a session started on Sample.vbp without add-ins, and a runner that writes printed lines to
// m_out and errors to m_err.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The static counter and the process id together give every SetUp a directory name of its
        // own, within one test process and across processes running side by side.
        static int counter = 0;
        m_base = stdfs::temp_directory_path() / ("twk-runner-test-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        // Clears anything left under the same name before the copy, since copying into an existing
        // "Sample" would fail or mix files.
        stdfs::remove_all(m_base);
        stdfs::create_directories(m_base);
        stdfs::copy(stdfs::path(TWK_EXAMPLES_DIR) / "Sample", m_base / "Sample", stdfs::copy_options::recursive);
        // The layout comes back as a value-or-error; on failure the assertion shows error() and
        // the rest of SetUp is skipped.
        auto layout = apps::PrepareRoot(m_base / "root", std::nullopt);
        ASSERT_TRUE(layout.has_value()) << layout.error();
        m_session = std::make_unique<apps::Session>(*layout, m_err);
        apps::SessionOptions options;
        // With add-ins off there is no toolbar, so toolbar commands such as button, hover and
        // print toolbar fail with "no toolbar: the add-in is not loaded".
        options.loadAddIns = false;
        options.project = (m_base / "Sample" / "Sample.vbp").string();
        auto started = m_session->Start(options);
        ASSERT_TRUE(started.has_value()) << started.error();
        // The runner is made last because it takes the started session by reference.
        m_runner = std::make_unique<apps::Runner>(*m_session, m_out, m_err);
    }
    void TearDown() override
    {
        // Reset in reverse order of creation: the runner refers to the session, and the files go
        // only after both are gone.
        m_runner.reset();
        m_session.reset();
        stdfs::remove_all(m_base);
    }

    // Runs the lines as a script; the output is what they printed.
    bool Run(std::vector<std::string> lines, apps::OnError onError = apps::OnError::Stop)
    {
        // Both streams are emptied so Out() and Err() show only what this run wrote.
        m_out.str("");
        m_err.str("");
        apps::LinesSource source(std::move(lines));
        // "test" names the source in error lines, which read "test line N: <line>: <reason>" with
        // N counted from 1.
        return m_runner->Run(source, "test", onError);
    }
    std::vector<std::string> Out() const { return Lines(m_out.str()); }
    std::string Err() const { return m_err.str(); }
    ide::Ide& Ide() { return *m_session->Ide(); }
    // Dereferences the lookup result and the form pointer without checks, so the name must be a
    // component of the active project that has a form.
    ide::FormModel& Form(const std::string& name) { return *(*Ide().ActiveProject()->FindComponent(name))->Form(); }
    std::vector<std::string> Selection(const std::string& form)
    {
        std::vector<std::string> names;
        for (const ide::ControlModel* c : Form(form).SelectedControlTemplates())
            names.push_back(c->Index() < 0 ? c->Name() : c->Name() + "(" + std::to_string(c->Index()) + ")");
        return names;
    }

    stdfs::path m_base;
    std::ostringstream m_out;
    std::ostringstream m_err;
    std::unique_ptr<apps::Session> m_session;
    std::unique_ptr<apps::Runner> m_runner;
};

TEST_F(RunnerTest, ProjectOutsideTheRootIsReachedThroughItsOwnDrive)
{
    // The copied project lies outside the prepared root, and its file name starts with the drive
    // letter D.
    EXPECT_EQ(Ide().ActiveProject()->FileName().substr(0, 3), "D:\\");
}

TEST_F(RunnerTest, ClicksSelectControlsInTheOrderGiven)
{
    // Selection keeps the order the names were given, not form order, and the form's designer
    // becomes the active window.
    ASSERT_TRUE(Run({"select frmEntry txtLast cmdOK txtFirst"})) << Err();
    EXPECT_EQ(Selection("frmEntry"), (std::vector<std::string> {"txtLast", "cmdOK", "txtFirst"}));
    EXPECT_EQ(m_session->Desktop().GetActiveWindow(), Ide().DesignerOf("frmEntry"));

    // A single click replaces the earlier selection with the one control.
    ASSERT_TRUE(Run({"click frmEntry optKind(2)"})) << Err();
    EXPECT_EQ(Selection("frmEntry"), (std::vector<std::string> {"optKind(2)"}));

    // Lines and timers can be selected like other controls.
    ASSERT_TRUE(Run({"select frmEntry chkPhoto linSeparator tmrClock"})) << Err();
    EXPECT_EQ(Selection("frmEntry"), (std::vector<std::string> {"chkPhoto", "linSeparator", "tmrClock"}));

    // A click on empty form area leaves nothing selected.
    ASSERT_TRUE(Run({"clickempty frmEntry"})) << Err();
    EXPECT_TRUE(Selection("frmEntry").empty());
}

TEST_F(RunnerTest, ContextMenuPickAndMenuBar)
{
    // The pop-up is opened on the designer, printed with one line per entry (seven here), and then
    // the Lock Controls entry is picked, which turns locking on.
    ASSERT_TRUE(Run({"designer frmMain", "rightclick", "print popup", "pick \"&Lock Controls\""})) << Err();
    std::vector<std::string> popup = Out();
    EXPECT_EQ(popup.size(), 7u);
    EXPECT_TRUE(Ide().LockControls());

    ASSERT_TRUE(Run({"print menus"})) << Err();
    std::vector<std::string> menus = Out();
    int topLevel = 0;
    bool lockShownOn = false;
    for (const std::string& line : menus) {
        // Lines that don't begin with a space count as top-level menus; entries below them are
        // indented.
        topLevel += line[0] != ' ';
        // The entry this test takes as Lock Controls shown on is a line holding "|1114|" whose
        // last field is 8.
        lockShownOn = lockShownOn || (line.find("|1114|") != std::string::npos && line.ends_with("|8"));
    }
    EXPECT_EQ(topLevel, 8);
    EXPECT_TRUE(lockShownOn) << m_out.str();

    // The same entry through the menu bar turns it off again.
    ASSERT_TRUE(Run({"menu &Edit \"Lock Controls\""})) << Err();
    // The menu bar entry toggles the same setting the pop-up set.
    EXPECT_FALSE(Ide().LockControls());
}

TEST_F(RunnerTest, KeysTypeIntoTheCodeWindow)
{
    // The keys use SendKeys-style notation: ^ with {HOME} goes to the top of the module, {ENTER}
    // ends the line, and the stored code then has "\r\n" after the typed text.
    ASSERT_TRUE(Run({"code modAddress", "keys \"^{HOME}' typed by the runner{ENTER}\""})) << Err();
    const std::string& code = (*Ide().ActiveProject()->FindComponent("modAddress"))->Code();
    EXPECT_NE(code.find("' typed by the runner\r\n"), std::string::npos) << code;
}

TEST_F(RunnerTest, WaitLetsClockTimePass)
{
    // The desktop clock moves only when told to: wait 250 adds exactly 250 and wait 0 adds
    // nothing.
    uint64_t before = m_session->Desktop().GetClock().Now();
    ASSERT_TRUE(Run({"wait 250", "wait 0"})) << Err();
    EXPECT_EQ(m_session->Desktop().GetClock().Now() - before, 250u);
}

TEST_F(RunnerTest, PrintsFilesClipboardWindowsAndRegistry)
{
    // The clipboard text holds a CRLF; print shows CR and LF as the escapes \r and \n, so out[1]
    // stays a single line.
    m_session->Desktop().SetClipboardText("one\r\ntwo");
    m_session->Registry().SetString(reg::HKEY_CURRENT_USER, "Software\\Test", "Name", "x");
    ASSERT_TRUE(Run({"print file C:\\WINDOWS\\VB.INI", "print clipboard", "print registry HKEY_CURRENT_USER\\Software\\Test",
        "print windows"}))
        << Err();
    std::vector<std::string> out = Out();
    ASSERT_GE(out.size(), 5u);
    // The whole INI file prints as one escaped line, from its first section through the add-in
    // entry at the end.
    EXPECT_TRUE(out[0].starts_with("[Visual Basic]\\r\\n")) << out[0];
    EXPECT_TRUE(out[0].ends_with("[Add-Ins32]\\r\\nTWKSup.AddIn=0\\r\\n")) << out[0];
    EXPECT_EQ(out[1], "one\\r\\ntwo");
    // print registry writes the key, then one Key\Value=data line per value.
    EXPECT_EQ(out[2], "HKEY_CURRENT_USER\\Software\\Test");
    EXPECT_EQ(out[3], "HKEY_CURRENT_USER\\Software\\Test\\Name=x");
    bool mainWindow = false;
    // Every line after the registry ones comes from print windows; at least one must start with
    // the IDE main window's class.
    for (size_t i = 4; i < out.size(); ++i)
        mainWindow = mainWindow || out[i].starts_with("wndclass_desked_gsk|");
    EXPECT_TRUE(mainWindow) << m_out.str();
}

TEST_F(RunnerTest, PrintBitmapTellsTheSizeAndDepthOrWhyNot)
{
    // A 7 by 3 bitmap of one colour is encoded and written; print bitmap reports width x height
    // and bit depth, so "7x3 24".
    std::vector<uint8_t> bmp = gfx::EncodeBmp(gfx::Bitmap(7, 3, gfx::RGB(1, 2, 3)));
    ASSERT_TRUE(m_session->Files().WriteAllBytes("C:\\SEVEN.BMP", std::string(bmp.begin(), bmp.end())));
    ASSERT_TRUE(Run({"print bitmap C:\\SEVEN.BMP", "print bitmap C:\\WINDOWS\\VB.INI"})) << Err();
    std::vector<std::string> out = Out();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], "7x3 24");
    // A file that is not a bitmap prints a reason instead of failing the command, which is why Run
    // still returns true.
    EXPECT_TRUE(out[1].starts_with("not a bitmap: ")) << out[1];
}

TEST_F(RunnerTest, FailingCommandsNameTheLineAndTheReason)
{
    // Each case pairs a script line with a piece of the reason its error must contain.
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"frobnicate", "unknown command 'frobnicate'"},
        {"click frmMain", "click takes 2 arguments, not 1"},
        {"click frmMain cmdNone", "cmdNone"},
        {"click frmMain optKind(", "Name(Index)"},
        {"designer frmNone", "frmNone"},
        {"wait soon", "whole number"},
        {"keys \"abc", "closing double quote"},
        {"answer Maybe", "OK, Cancel, Abort, Retry, Ignore, Yes or No"},
        {"menu \"&File\" \"No Such Entry\"", "no entry \"No Such Entry\""},
        {"pick Anything", "no pop-up menu is open"},
        {"print nothing", "cannot print 'nothing'"},
        {"print registry HKEY_NOWHERE\\X", "registry key"},
        {"expect-box \"Hello\"", "no message box was shown"},
        {"button ID_START", "no toolbar: the add-in is not loaded"},
        {"print toolbar", "no toolbar: the add-in is not loaded"},
        {"print palette", "no toolbar: the add-in is not loaded"},
        {"print tooltip", "no toolbar: the add-in is not loaded"},
        {"hover ID_START", "no toolbar: the add-in is not loaded"},
        {"mouse move 1024 5", "(1024, 5) is not on the screen"},
        {"mouse move 5", "mouse move takes 2 arguments, not 1"},
        {"mouse move left 5", "X must be a whole number"},
        {"mouse jump 1 2", "the command 'mouse jump' is not available"},
        {"mouse down Zoom", "mouse down names a window and a control, or neither"},
        {"mouse down Zoom picZoom", "no window titled \"Zoom\""},
        {"mouse up left", "mouse up takes only `right`, not 'left'"},
        {"print bitmap C:\\NONE.BMP", "cannot read C:\\NONE.BMP"},
        {"press \"Message Box Designer\" cmdOK", "no window titled \"Message Box Designer\""},
        {"help frobnicate", "no command 'frobnicate'; type help for the list"},
        {"help print nothing", "no command 'print nothing'"},
        {"help select frmMain cmdOK", "help takes 0 to 2 arguments, not 3"},
        {"dialog-color 256 0 0", "the red must lie between 0 and 255, not 256"},
        {"dialog-color 0 green 0", "the green must be a whole number"},
        {"dialog-color 0 0 99999999999999999999", "the blue must be a whole number"},
        {"dialog-font Comic 12", "the font dialog has no face 'Comic'"},
        {"dialog-font Arial 0", "the font size must lie between 1 and 1638"},
        {"dialog-font Arial 12 bold Bold", "'Bold' is given twice"},
        {"dialog-font Arial 12 heavy", "bold, italic or underline, not 'heavy'"},
        {"dialog-print copies", "the number of copies is missing"},
        {"dialog-print copies 0", "between 1 and 9999"},
        {"dialog-print from 5 to 2", "the last page 2 comes before the first 5"},
        {"dialog-print from 5 2", "from A must be followed by to B"},
        {"dialog-print pages 2", "expected copies N or from A to B, not 'pages'"},
    };
    std::vector<std::string> script;
    for (const Case& c : cases)
        script.push_back(c.line);
    // With Continue every line runs despite failures, giving exactly one error line per case in
    // order, and Run still returns false.
    EXPECT_FALSE(Run(script, apps::OnError::Continue));
    std::vector<std::string> errors = Lines(Err());
    ASSERT_EQ(errors.size(), std::size(cases)) << Err();
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Every error line repeats the script line after its number, then the reason.
        std::string prefix = "test line " + std::to_string(i + 1) + ": " + cases[i].line + ": ";
        EXPECT_TRUE(errors[i].starts_with(prefix)) << errors[i];
        EXPECT_NE(errors[i].find(cases[i].reason), std::string::npos) << errors[i];
    }

    // A script stops at its first failure.
    EXPECT_FALSE(Run({"print clipboard", "frobnicate", "print clipboard"}));
    // The default Stop halts at the failing line, so only the first print reaches the output.
    EXPECT_EQ(Out().size(), 1u);
}

TEST_F(RunnerTest, QuitAsksAboutUnsavedChangesAndTheAnswerCounts)
{
    // The module file's bytes on disk before the edit, to show later that answering No left them
    // untouched.
    std::string before;
    {
        std::ifstream in(m_base / "Sample" / "modAddress.bas", std::ios::binary);
        before.assign(std::istreambuf_iterator<char>(in), {});
    }
    // The answer is given before quit: it waits for the save question that quit raises, and print
    // boxes afterwards lists the one box that was shown.
    ASSERT_TRUE(Run({"code modAddress", "keys \"' change{ENTER}\"", "answer No", "quit", "print boxes"})) << Err();
    EXPECT_FALSE(Ide().IsRunning());
    // After quit the runner records the IDE as closed, and later commands that need it fail.
    EXPECT_TRUE(m_runner->IdeClosed());
    std::vector<std::string> boxes = Out();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Save changes"), std::string::npos) << boxes[0];
    std::ifstream in(m_base / "Sample" / "modAddress.bas", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
    // The box was answered, so no note about unanswered boxes is written.
    EXPECT_EQ(Err().find("unanswered"), std::string::npos);

    EXPECT_FALSE(Run({"designer frmMain"}));
    // The error names the closed IDE rather than a missing designer.
    EXPECT_NE(Err().find("the IDE has been closed"), std::string::npos);
}

TEST_F(RunnerTest, AnOpenBoxOrMenuGivesWayToTheNextCommand)
{
    // A pop-up menu left open is dismissed by a command that needs the IDE; nothing is picked.
    ASSERT_TRUE(Run({"designer frmMain", "rightclick", "designer frmEntry"})) << Err();
    EXPECT_FALSE(m_session->Desktop().IsPopupOpen());
    EXPECT_FALSE(Ide().LockControls());
    EXPECT_EQ(m_session->Desktop().GetActiveWindow(), Ide().DesignerOf("frmEntry"));

    // The box that asks about saving is still open while the script prints it; the next command
    // needs it gone, so it takes its default button (Yes: the module is saved) and says so.
    EXPECT_FALSE(Run({"code modAddress", "keys \"' saved by default{ENTER}\"", "quit", "print boxes", "designer frmMain"}));
    // The box text is read from the output and then searched for in the error stream.
    ASSERT_EQ(Out().size(), 1u);
    EXPECT_NE(Out()[0].find("Save changes"), std::string::npos);
    // The box that had to be dismissed is named after "unanswered: ".
    EXPECT_NE(Err().find("unanswered: " + Out()[0]), std::string::npos) << Err();
    EXPECT_NE(Err().find("line 5: designer frmMain: the IDE has been closed"), std::string::npos) << Err();
    std::ifstream in(m_base / "Sample" / "modAddress.bas", std::ios::binary);
    // Yes is the default, so the typed line reaches the file on disk.
    EXPECT_NE(std::string(std::istreambuf_iterator<char>(in), {}).find("' saved by default"), std::string::npos);
}

TEST_F(RunnerTest, HelpListsAndExplainsTheCommandsWithoutClosingAMenu)
{
    // Asking for help while a context menu is open leaves it open for the pick that follows.
    ASSERT_TRUE(Run({"designer frmMain", "rightclick", "help", "help select", "pick \"&Lock Controls\""})) << Err();
    EXPECT_TRUE(Ide().LockControls());
    std::string out = m_out.str();
    // The overview lists every command on its own line, indented by two spaces and followed by a
    // space.
    for (const std::string& command : apps::CommandNames())
        EXPECT_NE(out.find("\n  " + command + " "), std::string::npos) << "help does not list " << command;
    // Help for one command starts with its usage line, followed by details that include the
    // Name(Index) form.
    size_t select = out.find("\nselect FORM CTRL...\n");
    ASSERT_NE(select, std::string::npos) << out;
    EXPECT_NE(out.find("Name(Index)", select), std::string::npos) << out;
}

TEST_F(RunnerTest, SetPressAndPrintReachAProgramsForm)
{
    // A separate program with its own process and form is set up on the same desktop as the IDE,
    // so that set, press and print window can be tried on a window outside the IDE.
    win::Desktop& desktop = m_session->Desktop();
    win::ProcessId pid = desktop.CreateProcess("GREET.EXE", "C:\\GREET");
    std::unique_ptr<forms::Program> program;
    std::unique_ptr<forms::Form> form;
    std::string greeted;
    {
        // The program and form are built inside a ThreadScope for that process's thread, and are
        // destroyed the same way at the end.
        win::Desktop::ThreadScope thread(desktop, desktop.GetProcessThread(pid));
        program = std::make_unique<forms::Program>(desktop, pid);
        // The form comes from .frm text with CRLF line ends: a caption, a text box and a button.
        form = std::make_unique<forms::Form>(*program,
            "VERSION 5.00\r\nBegin VB.Form frmGreet\r\n   Caption = \"Greeting\"\r\n"
            "   Begin VB.TextBox txtName\r\n      TabIndex = 0\r\n   End\r\n"
            "   Begin VB.CommandButton cmdOK\r\n      Caption = \"OK\"\r\n      TabIndex = 1\r\n   End\r\nEnd\r\n",
            "frmGreet.frm");
        ASSERT_FALSE(form->BuildError());
        forms::Control* name = form->FindControl("txtName");
        // The handler holds the text box pointer and greeted by reference; both stay valid because
        // the form is destroyed before the test returns.
        form->FindControl("cmdOK")->Click = [&greeted, name] { greeted = name->Text(); };
        form->Show();
    }
    // Windows are found by caption; set fills the text box, press runs the button's Click, and
    // print window writes one pipe-separated line per control.
    ASSERT_TRUE(Run({"set Greeting txtName Ann", "press Greeting cmdOK", "print window Greeting"})) << Err();
    EXPECT_EQ(greeted, "Ann");
    EXPECT_EQ(Out(), (std::vector<std::string> {"txtName|TextBox|Ann|True|True|", "cmdOK|CommandButton|OK|True|True|"}));

    EXPECT_FALSE(Run({"press Greeting cmdNone"}));
    EXPECT_NE(Err().find("no control cmdNone on \"Greeting\""), std::string::npos) << Err();
    // A name or index no control can have is an error line, whatever its size or shape.
    const char* badNames[] = {"cmdOK(99999999999)", "cmdOK(-1)", "cmdOK()", "cmdOK(1", "cmdOK(x)", "(3)", "txtName(0)", "cmd OK"};
    for (const char* name : badNames) {
        EXPECT_FALSE(Run({std::string("press Greeting \"") + name + "\""})) << name;
        EXPECT_NE(Err().find("test line 1: press Greeting"), std::string::npos) << name << ": " << Err();
        EXPECT_FALSE(Run({std::string("set Greeting \"") + name + "\" x"})) << name;
        EXPECT_NE(Err().find("test line 1: set Greeting"), std::string::npos) << name << ": " << Err();
    }
    // The same overflowing index through click on a designer form fails with an error line too.
    EXPECT_FALSE(Run({"click frmEntry \"optKind(99999999999)\""}));
    EXPECT_NE(Err().find("test line 1: click frmEntry"), std::string::npos) << Err();
    // The IDE's own window can't be printed this way, since it is not one of the forms print
    // window covers.
    EXPECT_FALSE(Run({"print window \"Project - AddressBook\""}));
    EXPECT_NE(Err().find("is not one of the server's forms"), std::string::npos) << Err();
    {
        // Form before program, both on the process thread, before TearDown resets the session and
        // its desktop.
        win::Desktop::ThreadScope thread(desktop, desktop.GetProcessThread(pid));
        form.reset();
        program.reset();
    }
}

} // namespace

TEST_F(RunnerTest, ExpectChecksPrintedLinesInOrderAndFailsWithTheLine)
{
    // What expect checks is what print would write; the checks print nothing themselves.
    ASSERT_TRUE(Run({"print menus"})) << Err();
    std::vector<std::string> menus = Out();
    ASSERT_GE(menus.size(), 3u);
    struct Case {
        std::vector<std::string> script;
        bool passes;
        std::string errorHas;
    };
    // Quoting keeps each printed line, spaces and pipes included, as one argument.
    const std::string quoted0 = "\"" + menus[0] + "\"";
    const std::string quoted2 = "\"" + menus[2] + "\"";
    // Expected lines must appear in the given order, so menus[2] before menus[0] fails.
    const Case cases[] = {
        {{"expect menus " + quoted0 + " " + quoted2}, true, ""},
        {{"expect menus " + quoted2 + " " + quoted0}, false, "line 1: expect menus"},
        {{"expect menus \"no such entry|1|0\""}, false, "is missing"},
        {{"expect-not menus \"no such entry|1|0\""}, true, ""},
        {{"expect-not menus " + quoted2}, false, "is there"},
        {{"expect windows"}, false, "takes at least 2 arguments"},
        {{"expect nonsense \"x\""}, false, "unknown topic"},
        {{"expect file " + (m_base / "Sample" / "modAddress.bas").string() + " \"Attribute VB_Name = \\\"modAddress\\\"\""}, true, ""},
        {{"expect box \"no box was shown\""}, false, "no message box was shown"},
    };
    for (const Case& c : cases) {
        bool ran = Run(c.script);
        EXPECT_EQ(ran, c.passes) << c.script.back() << "\n" << Err();
        // Checks write only to the error stream, whether they pass or fail.
        EXPECT_TRUE(Out().empty()) << c.script.back();
        if (!c.errorHas.empty()) {
            EXPECT_NE(Err().find(c.errorHas), std::string::npos) << c.script.back() << "\n" << Err();
        }
    }
}

TEST_F(RunnerTest, AScriptThatLeavesABoxUnansweredFailsUnlessItAllowsIt)
{
    // quit leaves the save question open with nothing to answer it, so at the end the run fails,
    // says a box was left unanswered and names it.
    EXPECT_FALSE(Run({"code modAddress", "keys \"' one{ENTER}\"", "quit"}));
    EXPECT_NE(Err().find("left unanswered"), std::string::npos) << Err();
    EXPECT_NE(Err().find("unanswered: "), std::string::npos) << Err();
}

TEST_F(RunnerTest, AllowUnansweredLetsTheDefaultAnswerStand)
{
    // allow unanswered lets the default Yes stand, so the run passes and quit closes the IDE.
    EXPECT_TRUE(Run({"allow unanswered", "code modAddress", "keys \"' one{ENTER}\"", "quit"})) << Err();
    EXPECT_FALSE(Ide().IsRunning());
}
