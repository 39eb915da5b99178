// The Code Manager's User Code and User APIs tabs with their dialogs, and the window's Code
// Editor box, placement and settings.
#include "platform/forms/Button.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/Program.h"
#include "platform/forms/ScriptAccess.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/shell/Help.h"
#include "platform/shell/Shell.h"
#include "platform/win/Desktop.h"
#include "server/codeman/AddForm.h"
#include "server/codeman/CodeForm.h"
#include "server/codeman/FindFrm.h"
#include "server/codeman/UserApiForms.h"
#include "server/core/ServerState.h"
#include "tests/server/codeman/ApiFixture.h"
#include "tests/server/core/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using server::codeman::CodeForm;

// A three-record code library. Each record is a number, a title, a description, [Code], the code
// and [Stop]. Beta's code carries a declaration block and Gamma's description is empty.
const std::string Three = codemantest::FromLines({
    "[1]", "Alpha", "First routine.", "[Code]", "Sub Alpha()", "End Sub", "[Stop]",
    "[2]", "Beta", "Second.", "[Code]", "'Declares for Beta", "Declare Sub Sleep Lib \"kernel32\" (ByVal ms As Long)",
    "'End of Declares", "Sub Beta()", "    Sleep 1", "End Sub", "[Stop]",
    "[3]", "Gamma", "", "[Code]", "Sub Gamma()", "End Sub", "[Stop]",
});

// A declaration module with one call, two constants (MIN_SIZE has no space before "=") and one
// two-member type.
const std::string Module = codemantest::FromLines({"Attribute VB_Name = \"modApi\"", "Option Explicit", "' sample",
    "Public Declare Function GetTickCount Lib \"kernel32\" () As Long", "Public Const MAX_PATH = 260", "Public Const MIN_SIZE= 4",
    "Public Type POINTAPI", "    x As Long", "    y As Long", "End Type"});

// Fixture for the Code Manager window on a simulated machine with the TARNWICK folder.
struct UserTabs : ::testing::Test {
    servertest::Machine machine;
    server::ServerState state {machine.Environment(), {"C:\\TARNWICK\\TARNWICK.EXE", "C:\\TARNWICK"}};
    std::unique_ptr<CodeForm> form;

    // Routes the shell's file system to the machine and writes the API, code library, sample
    // module and help files. CODE.BAS holds a Sub, so it is not an API module.
    UserTabs()
    {
        shell::Shell::Of(machine.desktop).SetFileSystem(&machine.files);
        Write("TARNWICK/TWKAPI16.TDF", codemantest::Joined("\r\n"));
        Write("TARNWICK/TWKCODE.TDF", Three);
        Write("TARNWICK/SAMPLES/MODAPI.BAS", Module);
        Write("TARNWICK/SAMPLES/MODAPI.HLP", "help");
        Write("TARNWICK/SAMPLES/CODE.BAS", "Attribute VB_Name = \"Code\"\r\nSub Main()\r\nEnd Sub\r\n");
    }
    // A form still loaded at the end of a test is unloaded before the fixture goes.
    ~UserTabs() override
    {
        if (form && form->IsLoaded())
            form->Unload();
    }

    // Creates missing folders first, such as SAMPLES.
    void Write(const std::string& path, std::string_view bytes)
    {
        std::filesystem::path host = machine.root.path / path;
        std::filesystem::create_directories(host.parent_path());
        codemantest::WriteFile(host, bytes);
    }
    std::string Read(const std::string& path)
    {
        auto bytes = fs::ReadHostFile(machine.root.path / path);
        return bytes ? *bytes : "<missing>";
    }
    // The tab is stored in codeManagerType before the form is built, so the form opens on that
    // tab. Any earlier form is replaced.
    CodeForm& Open(int16_t tab)
    {
        state.Values().codeManagerType = tab;
        form = std::make_unique<CodeForm>(state);
        form->Show();
        return *form;
    }
    // Full names include a control array index, as in "cmdFindUAPI(0)".
    forms::Control* Find(std::string_view fullName) { return form->FindControlByFullName(fullName); }
    bool Enabled(std::string_view fullName) { return Find(fullName)->Enabled(); }
    // The press must succeed, otherwise the test stops here.
    void Press(std::string_view fullName) { ASSERT_TRUE(forms::inspect::Press(*Find(fullName))); }
    static std::vector<std::string> Items(const forms::ListBox* list)
    {
        std::vector<std::string> items;
        for (int i = 0; i < list->ListCount(); ++i)
            items.push_back(list->List(i));
        return items;
    }
    // Selects the first entry with exactly this text, or records a failure if there is none.
    static void Pick(forms::ListBox* list, std::string_view text)
    {
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->List(i) == text)
                return list->SetListIndex(i);
        ADD_FAILURE() << "no entry " << text;
    }
    const std::vector<shell::BoxRecord>& Boxes() { return shell::Shell::Of(machine.desktop).Boxes(); }
    // Gives an empty string when no message box has been shown.
    std::string LastBox() { return Boxes().empty() ? std::string() : Boxes().back().text; }

    // Runs `action` inside the dialog once it shows.
    void WhenShown(forms::Form* dialog, std::function<void()> action)
    {
        // The condition is checked by the desktop, so the action runs while the dialog opened by
        // the following Press is on screen.
        machine.desktop.ScheduleWhen([dialog] { return dialog->IsLoaded() && dialog->Visible(); }, std::move(action));
    }
    // Sets the text through inspect, as typing would, and asserts that it took.
    static void Type(forms::TextBox* box, std::string_view text) { ASSERT_TRUE(forms::inspect::SetText(*box, text)); }
};

TEST_F(UserTabs, UserCodeAddsEditsRefusesAndDeletes)
{
    // Tab 4 is User Code, with help context 80.
    CodeForm& code = Open(4);
    EXPECT_EQ(code.HelpNumber(), 80);
    EXPECT_EQ(code.psCurUserCodeFile, "C:\\TARNWICK\\TWKCODE.TDF");
    EXPECT_EQ(Items(code.Titles()), (std::vector<std::string> {"Alpha", "Beta", "Gamma"}));
    // The first routine is selected on opening, and its description is shown.
    EXPECT_EQ(code.Titles()->ListIndex(), 0);
    EXPECT_EQ(code.Control<forms::TextBox>("Description")->Text(), "First routine.");
    EXPECT_TRUE(Enabled("cmdUserCodeSelect") && Enabled("cmdEditUserCode") && Enabled("cmdDeleteUserCode"));
    Press("cmdUserCodeSelect");
    // Alpha has no declaration block, so Select appends only its code followed by a blank line.
    EXPECT_EQ(code.Storage()->Text(), "Sub Alpha()\r\nEnd Sub\r\n\r\n");

    // New: OK starts disabled and follows the title and the code.
    server::codeman::AddForm& add = code.UserCodeDialog();
    WhenShown(&add, [&] {
        EXPECT_EQ(add.Caption(), "Add User Code");
        EXPECT_EQ(add.HelpNumber(), 105);
        EXPECT_FALSE(add.OkButton()->Enabled());
        // A title alone leaves OK disabled; it turns on once the code is typed too.
        Type(add.TitleBox(), "Beep twice");
        EXPECT_FALSE(add.OkButton()->Enabled());
        Type(add.DeclarationsBox(), "Declare Function MessageBeep Lib \"user32\" (ByVal wType As Long) As Long");
        // Lines here are split by bare CR, yet the stored record below has CR LF.
        Type(add.CodeBox(), "Public Sub BeepTwice()\r    MessageBeep 0: MessageBeep 0\rEnd Sub");
        EXPECT_TRUE(add.OkButton()->Enabled());
        add.OkButton()->Press();
    });
    // The press returns once the dialog's OK has closed it.
    Press("cmdNewUserCode");
    EXPECT_FALSE(add.IsLoaded());
    EXPECT_EQ(code.Titles()->Text(), "Beep twice");
    // The new record is numbered 4 and has an empty description. The declarations sit between the
    // "'Declares for <title>" and "'End of Declares" lines, before the code.
    const std::string beep = codemantest::FromLines({"[4]", "Beep twice", "", "[Code]", "'Declares for Beep twice",
        "Declare Function MessageBeep Lib \"user32\" (ByVal wType As Long) As Long", "'End of Declares", "Public Sub BeepTwice()",
        "    MessageBeep 0: MessageBeep 0", "End Sub", "[Stop]"});
    EXPECT_EQ(Read("TARNWICK/TWKCODE.TDF"), Three + beep);
    // The library as it was before the write is kept as TWKCODE.BAK.
    EXPECT_EQ(Read("TARNWICK/TWKCODE.BAK"), Three);

    // Edit: the declarations come apart from the code; a new description is all that changes.
    WhenShown(&add, [&] {
        EXPECT_EQ(add.Caption(), "Edit User Code");
        EXPECT_EQ(add.HelpNumber(), 110);
        // OK stays disabled until something in the loaded record changes.
        EXPECT_FALSE(add.OkButton()->Enabled());
        // The declaration marker lines are removed, and each remaining line ends with CR LF.
        EXPECT_EQ(add.DeclarationsBox()->Text(), "Declare Function MessageBeep Lib \"user32\" (ByVal wType As Long) As Long\r\n");
        EXPECT_EQ(add.CodeBox()->Text(), "Public Sub BeepTwice()\r\n    MessageBeep 0: MessageBeep 0\r\nEnd Sub\r\n");
        Type(add.DescriptionBox(), "Two short beeps.");
        EXPECT_TRUE(add.OkButton()->Enabled());
        add.OkButton()->Press();
    });
    Press("cmdEditUserCode");
    std::string edited = beep;
    // The first "\r\n\r\n" is the end of the title line followed by the empty description line.
    // Adding 2 points at that empty line, where the new description goes.
    edited.replace(edited.find("\r\n\r\n") + 2, 0, "Two short beeps.");
    EXPECT_EQ(Read("TARNWICK/TWKCODE.TDF"), Three + edited);
    // Edit mode is cleared once the edit is saved.
    EXPECT_FALSE(code.editMode);

    // A marker line and a write that fails are told, and the dialog stays open with its texts.
    std::filesystem::path temp = machine.root.path / "TARNWICK" / "TWKCODE.TMP";
    WhenShown(&add, [&] {
        Type(add.TitleBox(), "Broken");
        // A code line that is exactly [Stop] is refused, since it would end the record early.
        Type(add.CodeBox(), "Sub A()\r[Stop]\rEnd Sub");
        // Answers the refusal's message box with OK.
        machine.desktop.QueueMessageBoxAnswer(win::IDOK);
        add.OkButton()->Press();
        EXPECT_EQ(LastBox(), "The line \"[Stop]\" cannot be stored in a routine: the library uses it as a marker. Please change that line.");
        EXPECT_EQ(Boxes().back().caption, "Add User Code");
        EXPECT_TRUE(add.IsLoaded());
        Type(add.CodeBox(), "Sub A()\rEnd Sub");
        // A folder of that name stops TWKCODE.TMP from being created, and the library write
        // reports an error. The dialog keeps its texts.
        std::filesystem::create_directories(temp); // TWKCODE.TMP cannot be created
        machine.desktop.QueueMessageBoxAnswer(win::IDOK);
        add.OkButton()->Press();
        EXPECT_EQ(LastBox(), "File error attempting to write TWKCODE.TDF.");
        EXPECT_EQ(Boxes().back().caption, "Error");
        EXPECT_TRUE(add.IsLoaded());
        EXPECT_EQ(add.TitleBox()->Text(), "Broken");
        // Cancel closes the dialog without saving.
        ASSERT_TRUE(forms::inspect::Press(*add.FindControl("cmdCancel")));
    });
    Press("cmdNewUserCode");
    // Removes the folder so later writes succeed.
    std::filesystem::remove_all(temp);
    EXPECT_FALSE(add.IsLoaded());
    // The refused save and the failed save left the library as the edit made it.
    EXPECT_EQ(Read("TARNWICK/TWKCODE.TDF"), Three + edited);

    // Delete asks, and No keeps the file.
    Pick(code.Titles(), "Beep twice");
    // Picking the routine shows its new description.
    EXPECT_EQ(code.Control<forms::TextBox>("Description")->Text(), "Two short beeps.");
    // No answers the delete question, so the library stays unchanged.
    machine.desktop.QueueMessageBoxAnswer(win::IDNO);
    Press("cmdDeleteUserCode");
    EXPECT_EQ(LastBox(), "Are you sure that you want to delete the \"Beep twice\" routine?");
    EXPECT_EQ(Read("TARNWICK/TWKCODE.TDF"), Three + edited);
    machine.desktop.QueueMessageBoxAnswer(win::IDYES);
    Press("cmdDeleteUserCode");
    EXPECT_EQ(Read("TARNWICK/TWKCODE.TDF"), Three);
    // After the delete the first routine is selected again.
    EXPECT_EQ(code.Titles()->ListIndex(), 0);
    EXPECT_EQ(Items(code.Titles()), (std::vector<std::string> {"Alpha", "Beta", "Gamma"}));
}

// A missing library lists nothing. Select, Edit and Delete are disabled, New stays enabled, and no
// message box appears.
TEST_F(UserTabs, AMissingOrEmptyLibraryListsNothing)
{
    std::filesystem::remove(machine.root.path / "TARNWICK" / "TWKCODE.TDF");
    CodeForm& code = Open(4);
    EXPECT_EQ(code.Titles()->ListCount(), 0);
    EXPECT_FALSE(Enabled("cmdUserCodeSelect") || Enabled("cmdEditUserCode") || Enabled("cmdDeleteUserCode"));
    EXPECT_TRUE(Enabled("cmdNewUserCode"));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(UserTabs, RecordsNotListedAndListLinesThatAreNoEntriesAreToldOnce)
{
    Write("TARNWICK/TWKCODE.TDF", Three.substr(0, Three.find("[3]")) + "[5]\r\nLost\r\n\r\n[Code]\r\nx\r\n[Stop]\r\n");
    // The first line has no bar, and the second is a valid entry.
    Write("TARNWICK/TWKUAPI.TDF", "no bar\r\nC:\\TARNWICK\\SAMPLES\\MODAPI.BAS|Mine|\r\n");
    // OK answers the renumbering notice, which is shown while the form opens.
    machine.desktop.QueueMessageBoxAnswer(win::IDOK);
    CodeForm& code = Open(4);
    // The state is not left busy after the notice.
    EXPECT_FALSE(state.IsBusy());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().text,
        "C:\\TARNWICK\\TWKCODE.TDF: The records are not numbered 1, 2, 3, ... in order (line 19 holds the record [5] where [3] was due). "
        "The library has been rewritten with all its 3 routines, numbered 1 to 3 in file order; the file as it was is kept as TWKCODE.BAK.");
    // Every routine is listed, the file put in order once; the notice is not shown again.
    EXPECT_EQ(Items(code.Titles()), (std::vector<std::string> {"Alpha", "Beta", "Lost"}));
    // The rewritten library numbers Lost as [3].
    EXPECT_NE(Read("TARNWICK/TWKCODE.TDF").find("[3]\r\nLost"), std::string::npos);
    machine.desktop.QueueMessageBoxAnswer(win::IDYES);
    // Deletes the selected first routine. Only the question is added to the boxes, so the notice
    // is not shown again, and Lost becomes [2].
    Press("cmdDeleteUserCode");
    EXPECT_EQ(Boxes().size(), 2u);
    EXPECT_NE(Read("TARNWICK/TWKCODE.TDF").find("[2]\r\nLost"), std::string::npos);

    machine.desktop.QueueMessageBoxAnswer(win::IDOK);
    // Only on reaching the User APIs tab is TWKUAPI.TDF read. Its first bad line is told, and the
    // valid entry is chosen.
    code.TabMain()->SetTab(3);
    EXPECT_EQ(LastBox(), "C:\\TARNWICK\\TWKUAPI.TDF, line 1: not a user API entry (file|title|help file); such lines are skipped.");
    EXPECT_EQ(code.UserApiCombo()->Text(), "Mine");
}

TEST_F(UserTabs, UserApisAreRegisteredListedSelectedFoundAndRefused)
{
    // Tab 3 is User APIs, with help context 75.
    CodeForm& code = Open(3);
    EXPECT_EQ(code.HelpNumber(), 75);
    // With no list file, the combo is empty and Select, Find and Help are disabled.
    EXPECT_EQ(code.UserApiCombo()->ListCount(), 0);
    EXPECT_FALSE(Enabled("cmdUAPISelect") || Enabled("cmdFindUAPI(0)") || Enabled("cmdUAPIHelp"));

    // Registers one user API through the API Manager. Pressing cmdAPIManager shows the manager,
    // which presses Add to show the editor; the manager is then closed. When a refusal is
    // expected, its message box gets OK, its text is checked, and the still-open editor is
    // cancelled.
    auto addApi = [&](std::string file, std::string title, std::string help, std::optional<std::string> refusal) {
        server::codeman::APIDefineForm& manager = code.ApiManager();
        server::codeman::EditUserAPI& editor = *manager.Editor();
        WhenShown(&editor, [&, file, title, help, refusal] {
            EXPECT_EQ(editor.Caption(), "Add User API");
            EXPECT_EQ(editor.HelpNumber(), 95);
            Type(editor.Control<forms::TextBox>("txtFileName"), file);
            Type(editor.Control<forms::TextBox>("txtTitle"), title);
            Type(editor.Control<forms::TextBox>("txtHelpName"), help);
            if (refusal)
                machine.desktop.QueueMessageBoxAnswer(win::IDOK);
            ASSERT_TRUE(forms::inspect::Press(*editor.FindControl("cmdOK")));
            if (refusal) {
                EXPECT_EQ(LastBox(), *refusal);
                EXPECT_TRUE(editor.IsLoaded());
                ASSERT_TRUE(forms::inspect::Press(*editor.FindControl("cmdCancel")));
            }
        });
        WhenShown(&manager, [&] {
            EXPECT_EQ(manager.HelpContextID(), 90);
            ASSERT_TRUE(forms::inspect::Press(*manager.FindControl("CmdAdd")));
            ASSERT_TRUE(forms::inspect::Press(*manager.FindControl("CmdClose")));
        });
        Press("cmdAPIManager");
    };
    addApi("C:\\TARNWICK\\SAMPLES\\MODAPI.BAS", "Sample declarations", "C:\\TARNWICK\\SAMPLES\\MODAPI.HLP", std::nullopt);
    // The entry is stored as file|title|help with CR LF.
    EXPECT_EQ(Read("TARNWICK/TWKUAPI.TDF"), "C:\\TARNWICK\\SAMPLES\\MODAPI.BAS|Sample declarations|C:\\TARNWICK\\SAMPLES\\MODAPI.HLP\r\n");
    // The new entry is chosen, and its module is parsed into the three lists.
    EXPECT_EQ(code.UserApiCombo()->Text(), "Sample declarations");
    EXPECT_EQ(Items(code.UserApiListBox(0)), std::vector<std::string> {"GetTickCount"});
    EXPECT_EQ(Items(code.UserApiListBox(1)), (std::vector<std::string> {"MAX_PATH", "MIN_SIZE"}));
    EXPECT_EQ(Items(code.UserApiListBox(2)), std::vector<std::string> {"POINTAPI"});
    // The first call is selected, and Find Next stays disabled until a Find has run.
    EXPECT_EQ(code.UserApiListBox(0)->ListIndex(), 0);
    EXPECT_TRUE(Enabled("cmdUAPISelect") && Enabled("cmdFindUAPI(0)") && Enabled("cmdUAPIHelp"));
    EXPECT_FALSE(Enabled("cmdFindUAPI(1)"));

    // The API help opens the file's help at the selected name.
    Press("cmdUAPIHelp");
    // Help looks up the selected name by keyword in the entry's help file.
    const std::vector<shell::HelpCall>& helpCalls = shell::Shell::Of(machine.desktop).HelpCalls();
    ASSERT_FALSE(helpCalls.empty());
    EXPECT_EQ(helpCalls.back().keyword, "GetTickCount");
    EXPECT_EQ(helpCalls.back().command, shell::HELP_KEY);

    // Select on each inner tab.
    Press("cmdUAPISelect");
    // Switching the inner tab shows that tab's list and hides the others.
    code.Control<forms::TabStrip>("tabUserAPI")->SetTab(1);
    EXPECT_TRUE(code.UserApiListBox(1)->Visible());
    EXPECT_FALSE(code.UserApiListBox(0)->Visible());
    Press("cmdUAPISelect");
    code.Control<forms::TabStrip>("tabUserAPI")->SetTab(2);
    Press("cmdUAPISelect");
    // The three Selects appended the call line, the first constant line and the type block. The
    // type block brings its own leading "\r\n", and each piece ends with CR LF.
    EXPECT_EQ(code.Storage()->Text(), "Public Declare Function GetTickCount Lib \"kernel32\" () As Long\r\n"
                                      "Public Const MAX_PATH = 260\r\n"
                                      "\r\nPublic Type POINTAPI\r\n    x As Long\r\n    y As Long\r\nEnd Type\r\n");

    // Refusals of the editor, then a module of code.
    const std::pair<std::string, std::string> refusals[] = {
        {"C:\\TARNWICK\\SAMPLES\\NONE.BAS|T|", "The specified User API file does not exist."},
        {"C:\\TARNWICK\\SAMPLES\\MOD*.BAS|T|", "The specified User API file does not exist."},
        {"C:\\TARNWICK\\SAMPLES\\MODAPI.BAS||", "You must specify a title for the User API."},
        {"C:\\TARNWICK\\SAMPLES\\MODAPI.BAS|A|B|", "A User API title cannot contain the character \"|\"."},
        {"C:\\TARNWICK\\SAMPLES\\MODAPI.BAS|T|C:\\NONE.HLP", "The specified help file does not exist."},
        {"C:\\TARNWICK\\SAMPLES\\MODAPI.BAS|SAMPLE DECLARATIONS|", "\"SAMPLE DECLARATIONS\" already exists, please specify a new User API title."},
    };
    // Each refusal is split at its first and last bar. So "MODAPI.BAS|A|B|" gives the title "A|B"
    // and an empty help. The duplicate check ignores case, and a wildcard path counts as a file
    // that does not exist.
    for (const auto& [fields, message] : refusals) {
        size_t first = fields.find('|');
        size_t last = fields.rfind('|');
        addApi(fields.substr(0, first), fields.substr(first + 1, last - first - 1), fields.substr(last + 1), message);
    }
    // The editor accepts CODE.BAS, but its module is then refused. The OK answers that message,
    // and the list keeps its one entry.
    machine.desktop.QueueMessageBoxAnswer(win::IDOK);
    addApi("C:\\TARNWICK\\SAMPLES\\CODE.BAS", "Code", "", std::nullopt);
    EXPECT_EQ(Boxes().back().text, "File \"C:\\TARNWICK\\SAMPLES\\CODE.BAS\" does not appear to be an API file.");
    EXPECT_EQ(Read("TARNWICK/TWKUAPI.TDF"), "C:\\TARNWICK\\SAMPLES\\MODAPI.BAS|Sample declarations|C:\\TARNWICK\\SAMPLES\\MODAPI.HLP\r\n");
    ASSERT_EQ(code.userApis.size(), 1u);

    // Find over the list entries: contains, then a pattern; Find Next runs out.
    code.Control<forms::TabStrip>("tabUserAPI")->SetTab(1);
    // Index 0 is Find, which shows the find dialog for the text. Index 1 is Find Next, which
    // reuses the last text. When a message box is expected, exactly one more must appear. The
    // result is the constants list's selection.
    auto find = [&](std::string text, int index, bool boxExpected) {
        if (index == 0)
            WhenShown(code.FindDialog(), [&, text] {
                ASSERT_TRUE(forms::inspect::SetText(*code.FindDialog()->FindText(), text));
                ASSERT_TRUE(forms::inspect::Press(*code.FindDialog()->OkButton()));
            });
        if (boxExpected)
            machine.desktop.QueueMessageBoxAnswer(win::IDOK);
        size_t boxes = Boxes().size();
        code.FindUserApi(index);
        EXPECT_EQ(Boxes().size(), boxes + (boxExpected ? 1 : 0)) << text;
        return code.UserApiListBox(1)->ListIndex();
    };
    // "m" is found in MAX_PATH at 0. Find Next then moves to MIN_SIZE at 1, and the next Find Next
    // finds no more and keeps 1.
    EXPECT_EQ(find("m", 0, false), 0);
    EXPECT_TRUE(Enabled("cmdFindUAPI(1)"));
    EXPECT_EQ(find("", 1, false), 1);
    EXPECT_EQ(find("", 1, true), 1);
    EXPECT_EQ(LastBox(), "No more matches found.");
    EXPECT_FALSE(Enabled("cmdFindUAPI(1)"));
    // "*size" is a pattern, so it matches only MIN_SIZE.
    EXPECT_EQ(find("*size", 0, false), 1);
    // Text that is not found leaves the list with no selection.
    EXPECT_EQ(find("zzz", 0, true), -1);
    EXPECT_EQ(LastBox(), "\"zzz\" not found.");

    // A registered file that is gone: the question, and Yes removes it.
    std::filesystem::remove(machine.root.path / "TARNWICK" / "SAMPLES" / "MODAPI.BAS");
    // Yes answers the question that reselecting the entry asks now that its file is gone.
    machine.desktop.QueueMessageBoxAnswer(win::IDYES);
    code.UserApiCombo()->SetListIndex(0);
    EXPECT_EQ(LastBox(), "File \"C:\\TARNWICK\\SAMPLES\\MODAPI.BAS\" was not found.\r\n\r\nWould you like to remove it from the list?");
    EXPECT_EQ(Boxes().back().caption, "Remove User API");
    // Removing the last entry leaves an empty list file, an empty combo and no selection.
    EXPECT_EQ(Read("TARNWICK/TWKUAPI.TDF"), "");
    EXPECT_EQ(code.UserApiCombo()->ListCount(), 0);
    EXPECT_EQ(code.UserApiCombo()->ListIndex(), -1);
}

TEST_F(UserTabs, TheApiManagerEditsAndRemovesEntries)
{
    // Two entries name the same module; only the first has a help file.
    Write("TARNWICK/TWKUAPI.TDF", "C:\\TARNWICK\\SAMPLES\\MODAPI.BAS|A title|C:\\TARNWICK\\SAMPLES\\MODAPI.HLP\r\n"
                                  "C:\\TARNWICK\\SAMPLES\\MODAPI.BAS|B title|\r\n");
    CodeForm& code = Open(3);
    EXPECT_EQ(code.UserApiCombo()->Text(), "A title");
    server::codeman::APIDefineForm& manager = code.ApiManager();
    server::codeman::EditUserAPI& editor = *manager.Editor();
    forms::ListBox* installed = manager.Installed();
    // Presses a control on a dialog, which is not the form that Press searches.
    auto press = [](forms::Form& form, std::string_view name) { ASSERT_TRUE(forms::inspect::Press(*form.FindControl(name))); };
    WhenShown(&manager, [&] {
        EXPECT_EQ(Items(installed), (std::vector<std::string> {"A title", "B title"}));
        EXPECT_EQ(installed->ListIndex(), 0);
        // The frame and the location label describe the selected entry.
        EXPECT_EQ(manager.FindControl("Frame1")->Caption(), "A title");
        EXPECT_EQ(manager.FindControl("LblLocation")->Caption(), "Location: C:\\TARNWICK\\SAMPLES\\MODAPI.BAS");

        // Edit: the title stays; the help file is browsed for beside the user API file.
        Pick(installed, "B title");
        WhenShown(&editor, [&] {
            EXPECT_EQ(editor.Caption(), "Edit User API");
            EXPECT_EQ(editor.HelpNumber(), 100);
            EXPECT_FALSE(editor.FindControl("txtTitle")->Enabled());
            EXPECT_EQ(editor.FindControl("txtTitle")->Text(), "B title");
            // This answer is used by the help browse dialog opened next.
            machine.desktop.QueueFileDialogAnswer(win::FileDialogAnswer {false, "C:\\TARNWICK\\SAMPLES\\MODAPI.HLP"});
            press(editor, "cmdHelpBrowse");
            auto* dialog = editor.Control<forms::CommonDialog>("CommonDialog1");
            // Checks the flags, start folder and title the browse dialog was given.
            EXPECT_EQ(dialog->Flags, 6156u);
            EXPECT_EQ(dialog->InitDir, "C:\\TARNWICK\\SAMPLES\\");
            EXPECT_EQ(dialog->DialogTitle, "Select User API Help File");
            // The chosen file is copied into the help box.
            EXPECT_EQ(editor.FindControl("txtHelpName")->Text(), "C:\\TARNWICK\\SAMPLES\\MODAPI.HLP");
            press(editor, "cmdOK");
        });
        press(manager, "CmdEdit");
        EXPECT_FALSE(editor.IsLoaded());

        // Remove asks; the entry shown on the tab goes, and the first one left is shown.
        Pick(installed, "A title");
        // Yes answers the removal question.
        machine.desktop.QueueMessageBoxAnswer(win::IDYES);
        press(manager, "CmdRemove");
        EXPECT_EQ(LastBox(), "Are you sure that you want to remove \"A title\"?");
        EXPECT_EQ(Items(installed), std::vector<std::string> {"B title"});
        // The removed entry was the one shown on the tab, so the remaining entry takes its place.
        EXPECT_EQ(code.UserApiCombo()->Text(), "B title");

        // Edit and Remove without a selection.
        installed->SetListIndex(-1);
        machine.desktop.QueueMessageBoxAnswer(win::IDOK);
        press(manager, "CmdEdit");
        EXPECT_EQ(LastBox(), "Please select an User API to Edit.");
        machine.desktop.QueueMessageBoxAnswer(win::IDOK);
        press(manager, "CmdRemove");
        EXPECT_EQ(LastBox(), "Please select an User API to Remove.");
        press(manager, "CmdClose");
    });
    Press("cmdAPIManager");
    // Only B remains, with the help file chosen during the edit.
    EXPECT_EQ(Read("TARNWICK/TWKUAPI.TDF"), "C:\\TARNWICK\\SAMPLES\\MODAPI.BAS|B title|C:\\TARNWICK\\SAMPLES\\MODAPI.HLP\r\n");
    EXPECT_TRUE(Enabled("cmdUAPIHelp"));
}

TEST_F(UserTabs, TheApiTabsLoadOnceAndStoredSettingsOutOfRangeOpenTheFirstChoice)
{
    // Visiting the Constants tab first loads all three API tabs; the Calls tab reads nothing then.
    CodeForm& code = Open(3);
    // Tab 1 is Constants, with help context 65. Its first visit also fills the Calls tab's groups.
    code.TabMain()->SetTab(1);
    EXPECT_EQ(code.HelpNumber(), 65);
    EXPECT_GT(code.CallGroups()->ListCount(), 0);
    // Clearing the groups and then visiting Calls shows they are not read again.
    code.CallGroups()->Clear();
    code.TabMain()->SetTab(0);
    EXPECT_EQ(code.CallGroups()->ListCount(), 0);
    // Unloading stores the tab shown at that moment.
    code.Unload();
    EXPECT_EQ(state.Values().codeManagerType, 0);

    // B title is first in the file.
    Write("TARNWICK/TWKUAPI.TDF", "C:\\TARNWICK\\SAMPLES\\MODAPI.BAS|B title|\r\nC:\\TARNWICK\\SAMPLES\\MODAPI.BAS|A title|\r\n");
    struct Case {
        int16_t tab, userApi;
        int shownTab;
        std::string chosen;
    };
    // Tabs 7 and -2 are out of range and open tab 0. Stored user API settings -5 and 9 are out of
    // range and choose A title. A setting of 1 chooses B title, and -1 leaves nothing chosen.
    for (const Case& c : {Case {7, -5, 0, "A title"}, Case {-2, 9, 0, "A title"}, Case {3, 1, 3, "B title"}, Case {3, -1, 3, ""}}) {
        state.Values().codeManagerUserAPI = c.userApi;
        CodeForm& again = Open(c.tab);
        EXPECT_EQ(again.TabMain()->Tab(), c.shownTab) << c.tab;
        again.TabMain()->SetTab(3);
        EXPECT_EQ(again.UserApiCombo()->Text(), c.chosen) << c.tab << " " << c.userApi;
        again.Unload();
        // Each form was left on tab 3, and that is what unloading stores.
        EXPECT_EQ(state.Values().codeManagerType, 3);
    }
}

TEST_F(UserTabs, PasteIsEnabledOnlyWithAVisibleCodeWindowInDesignModeAndText)
{
    // Gives the state the IDE thread used for the code windows below.
    state.Handles().thread = machine.ideThread;
    CodeForm& code = Open(0);
    struct Case {
        const char* what;
        bool codeWindow, designMode, minimised;
        std::string text;
        bool paste, clear;
    };
    // Paste needs a code window, design mode, text that is not all blanks, and a first code window
    // that is not minimised. Clear and Copy need only text that is not all blanks.
    const Case cases[] = {
        {"all four hold", true, true, false, "Sub A()", true, true},
        {"no code window", false, true, false, "Sub A()", false, true},
        {"run mode", true, false, false, "Sub A()", false, true},
        {"only blanks", true, true, false, "   ", false, false},
        {"the first code window minimised", true, true, true, "Sub A()", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case with a code window makes a new one named like a module's code window.
        win::HWND window = c.codeWindow ? machine.MakeWindow("VBCodeWin", "Module1 (Code)") : 0;
        if (c.minimised) {
            // The window calls in this scope run as the IDE thread.
            win::Desktop::ThreadScope scope(machine.desktop, machine.ideThread);
            machine.desktop.ShowWindow(window, win::SW_MINIMIZE);
            EXPECT_TRUE(machine.desktop.IsIconic(window));
            EXPECT_EQ(state.Ide().FindCodeWindows(), 1);
            // CodeWindows is read from index 1, which holds the minimised window.
            EXPECT_EQ(state.Ide().CodeWindows()[1], window);
        }
        // Design mode is ideMode 1 and run mode is 2.
        state.ideMode = c.designMode ? 1 : 2;
        code.Storage()->SetText(c.text);
        EXPECT_EQ(Enabled("cmdCopyVB"), c.paste);
        EXPECT_EQ(Enabled("cmdClearAll"), c.clear);
        EXPECT_EQ(Enabled("cmdCopyClip"), c.clear);
        code.Storage()->SetText("");
        if (window) {
            win::Desktop::ThreadScope scope(machine.desktop, machine.ideThread);
            // The window is destroyed so the next case starts without one.
            EXPECT_TRUE(machine.desktop.DestroyWindow(window));
        }
    }
    // Clear asks first.
    code.Storage()->SetText("abc");
    // No answers the question, and the text stays.
    machine.desktop.QueueMessageBoxAnswer(win::IDNO);
    Press("cmdClearAll");
    EXPECT_EQ(code.Storage()->Text(), "abc");
    machine.desktop.QueueMessageBoxAnswer(win::IDYES);
    Press("cmdClearAll");
    EXPECT_EQ(LastBox(), "Are you sure that you want to clear the contents of the Code Editor?");
    EXPECT_EQ(code.Storage()->Text(), "");
    // With the box empty, Clear, Copy and Paste are all disabled.
    EXPECT_FALSE(Enabled("cmdClearAll") || Enabled("cmdCopyClip") || Enabled("cmdCopyVB"));
}

TEST_F(UserTabs, CenterDialogKeepsTheDialogOnTheScreen)
{
    CodeForm& code = Open(0);
    server::codeman::AddForm& dialog = code.UserCodeDialog();
    const forms::Screen& screen = code.GetProgram().GetScreen();
    // The form sits near the right edge, so the dialog is pushed left to end at the screen's edge.
    // It is still centred vertically on the form, within the tolerance of 15.
    code.Move(screen.Width() - 2000, 1000);
    server::codeman::CenterDialog(dialog, code);
    EXPECT_NEAR(dialog.Left(), screen.Width() - dialog.Width(), 15);
    EXPECT_NEAR(dialog.Top(), 1000 + (code.Height() - dialog.Height()) / 2, 15);
    // A form above and left of the screen puts the dialog at 0, 0.
    code.Move(-3000, -3000);
    server::codeman::CenterDialog(dialog, code);
    EXPECT_EQ(dialog.Left(), 0);
    EXPECT_EQ(dialog.Top(), 0);
    code.Move(1000, 1000);
    server::codeman::CenterDialog(dialog, code);
    // A form well inside the screen has the dialog centred over it.
    EXPECT_NEAR(dialog.Left(), 1000 + (code.Width() - dialog.Width()) / 2, 15);
}

} // namespace
