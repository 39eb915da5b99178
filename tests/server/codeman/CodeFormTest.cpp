// The Code Manager's three Win API tabs over the fixture database: the load, the platform
// switch, Select, Find and Find Next with the Find dialog, the API help, and a faulty file.
#include "platform/forms/Button.h"
#include "platform/forms/CheckOption.h"
#include "platform/forms/Frame.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/ScriptAccess.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/shell/Help.h"
#include "platform/shell/Shell.h"
#include "platform/win/Desktop.h"
#include "server/codeman/CodeForm.h"
#include "server/codeman/FindFrm.h"
#include "server/core/ServerState.h"
#include "tests/server/codeman/ApiFixture.h"
#include "tests/server/core/ServerFixture.h"

#include <gtest/gtest.h>

namespace {

using server::codeman::ApiTab;
using server::codeman::CodeForm;

// Each test gets a fresh fixture. It holds a simulated machine, a server state built from that
// machine's environment with the program path and its directory C:\TARNWICK, and the form, which
// only Open creates.
struct CodeManager : ::testing::Test {
    servertest::Machine machine;
    server::ServerState state {machine.Environment(), {"C:\\TARNWICK\\TARNWICK.EXE", "C:\\TARNWICK"}};
    std::unique_ptr<CodeForm> form;

    CodeManager()
    {
        // The shell gets the machine's file system before any form exists, and the help and file
        // lookups below go through the shell.
        shell::Shell::Of(machine.desktop).SetFileSystem(&machine.files);
        // Every test starts with the 16-bit database, with CR LF line ends. Choosing the 32-bit
        // platform where no TWKAPI32.TDF was written shows a message box, and the help test counts
        // that box.
        Write("TARNWICK/TWKAPI16.TDF", codemantest::Joined("\r\n"));
    }
    ~CodeManager() override
    {
        // Only a form that is still loaded is unloaded. The first test unloads each form it opens,
        // and Open drops the previous form, so only the last one can be left here.
        if (form && form->IsLoaded())
            form->Unload();
    }

    void Write(const std::string& path, std::string_view bytes)
    {
        // Relative paths such as "WINDOWS/VB.INI" land under the machine's root, and their parent
        // directories are created first, so no test has to prepare them.
        std::filesystem::path host = machine.root.path / path;
        std::filesystem::create_directories(host.parent_path());
        codemantest::WriteFile(host, bytes);
    }
    CodeForm& Open()
    {
        // Open replaces any earlier form in the fixture. A test that opens several forms in a row
        // must unload each one before opening the next.
        form = std::make_unique<CodeForm>(state);
        form->Show();
        return *form;
    }
    // Full names include the array index in parentheses, as in "OptWinVer(3)" or "cmdFindCall(1)".
    forms::Control* Find(std::string_view fullName) { return form->FindControlByFullName(fullName); }
    // The tests read the OptWinVer array in pairs, one pair per tab. Indices 0, 2 and 4 are the
    // 16-bit choice and 1, 3 and 5 the 32-bit one.
    bool OptionOn(int index) { return form->ControlArray<forms::OptionButton>("OptWinVer", index)->Value(); }
    std::string Caption(std::string_view panel) { return form->Control<forms::Panel3D>(panel)->Caption(); }
    bool Enabled(std::string_view fullName) { return Find(fullName)->Enabled(); }

    static void Pick(forms::ComboBox* combo, std::string_view text)
    {
        // The first entry equal to the text is selected. If no entry matches, a non-fatal failure
        // is recorded, the selection stays as it was and the test goes on.
        for (int i = 0; i < combo->ListCount(); ++i)
            if (combo->List(i) == text)
                return combo->SetListIndex(i);
        ADD_FAILURE() << "no entry " << text;
    }
    static void Pick(forms::ListBox* list, std::string_view text)
    {
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->List(i) == text)
                return list->SetListIndex(i);
        ADD_FAILURE() << "no entry " << text;
    }
    static std::vector<std::string> Items(const forms::ComboBox* combo)
    {
        // The entries are copied in the order the list shows them, so whole lists can be compared
        // with one EXPECT.
        std::vector<std::string> items;
        for (int i = 0; i < combo->ListCount(); ++i)
            items.push_back(combo->List(i));
        return items;
    }
    static std::vector<std::string> Items(const forms::ListBox* list)
    {
        std::vector<std::string> items;
        for (int i = 0; i < list->ListCount(); ++i)
            items.push_back(list->List(i));
        return items;
    }

    // The Find dialog, once it shows, gets the text typed and OK (or Cancel) pressed.
    void AnswerFind(std::string text, std::string_view button = "cmdOK")
    {
        // The answer must be scheduled before the call that shows the dialog, and it runs only
        // once the dialog is loaded and visible. The text is captured by copy, so it outlives this
        // call.
        machine.desktop.ScheduleWhen([this] { return form->FindDialog()->IsLoaded() && form->FindDialog()->Visible(); },
            [this, text, button] {
                server::codeman::FindFrm& find = *form->FindDialog();
                // Text is typed only when OK is pressed. Cancel leaves the dialog as it is.
                if (button == "cmdOK") {
                    ASSERT_TRUE(forms::inspect::SetText(*find.FindText(), text));
                }
                // An ASSERT here ends only this lambda, not the test.
                ASSERT_TRUE(forms::inspect::Press(*find.FindControl(button)));
            });
    }
    void FindAndAnswer(ApiTab tab, std::string text)
    {
        AnswerFind(std::move(text));
        // A second argument of 0 starts a new Find that shows the dialog. The tests pass 1 for
        // Find Next, which reuses the last text.
        form->FindOrFindNext(tab, 0);
    }
    // Every message box the desktop showed, in order. A test queues the answer before the call
    // that raises a box.
    const std::vector<shell::BoxRecord>& Boxes() { return shell::Shell::Of(machine.desktop).Boxes(); }
};

TEST_F(CodeManager, OpensOnItsLastApiTabWithTheDatabaseOfTheSetting)
{
    struct Case {
        int16_t lastTab;
        int shown;
        int32_t help;
    };
    // Each case sets the stored last tab, then checks the tab shown and its help number. For
    // example, {1, 1, 65}: a stored 1 opens tab 1 with help number 65.
    for (const Case c : {Case {0, 0, 60}, Case {1, 1, 65}, Case {2, 2, 70}}) {
        state.Values().codeManagerType = c.lastTab;
        CodeForm& code = Open();
        std::string what = "last tab " + std::to_string(c.lastTab);
        EXPECT_EQ(code.Caption(), " Code Manager");
        EXPECT_EQ(code.TabMain()->Tab(), c.shown) << what;
        EXPECT_EQ(code.HelpNumber(), c.help) << what;
        // All three API tabs are loaded at once, whichever of them shows.
        EXPECT_EQ(code.psCurWinAPIFile, "C:\\TARNWICK\\TWKAPI16.TDF") << what;
        // Each tab's 16-bit option is on, because no 32-bit choice has been stored.
        EXPECT_TRUE(OptionOn(0) && OptionOn(2) && OptionOn(4)) << what;
        EXPECT_FALSE(OptionOn(1) || OptionOn(3) || OptionOn(5)) << what;
        EXPECT_EQ(Items(code.CallGroups()), (std::vector<std::string> {"Files", "Processes", "Windows"})) << what;
        EXPECT_EQ(Items(code.ConstantGroups()), (std::vector<std::string> {"Messages", "Styles"})) << what;
        EXPECT_EQ(Items(code.TypeList()), (std::vector<std::string> {"POINT", "RECT"})) << what;
        EXPECT_EQ(code.CallGroups()->ListIndex(), 0) << what;
        EXPECT_EQ(code.CallList()->Text(), "CreateFile") << what;
        // The constant shown first is WM_SET, though WM_SETTEXT comes first in the file: the list
        // does not follow file order. The Find test checks List(0) the same way.
        EXPECT_EQ(code.ConstantList()->Text(), "WM_SET") << what;
        EXPECT_EQ(code.TypeList()->ListIndex(), 0) << what;
        // Neither description panel holds text right after opening, although a call and a type are
        // already selected.
        EXPECT_EQ(Caption("pnlCallDesc"), "") << what;
        EXPECT_EQ(Caption("pnlTypeDesc"), "") << what;
        EXPECT_TRUE(Enabled("cmdAPIHelpCall") && Enabled("cmdAPIHelpCons") && Enabled("cmdAPIHelpType")) << what;
        // Find Next stays disabled until a Find has found something.
        EXPECT_FALSE(Enabled("cmdFindCall(1)")) << what;
        // The shown tab's tagged controls are enabled, the others' not; only its page shows.
        for (forms::Control* control : code.Controls()) {
            // Only controls with a tag are checked. The tag holds the index of the tab the control
            // belongs to, as text.
            if (!control->Tag().empty()) {
                EXPECT_EQ(control->Enabled(), control->Tag() == std::to_string(c.shown)) << what << " " << control->FullName();
            }
        }
        // All five pages are checked, not just the three API tabs, and only the page of the shown
        // tab may be visible.
        for (int page = 0; page < 5; ++page)
            EXPECT_EQ(code.ControlArray<forms::Control>("picPage", page)->Visible(), page == c.shown) << what << " page " << page;
        code.Unload();
        // Unloading writes the tab that was showing back into the setting, so the next Open starts
        // there.
        EXPECT_EQ(state.Values().codeManagerType, c.shown) << what;
    }
}

TEST_F(CodeManager, ThePlatformOfOneTabSwitchesAllThree)
{
    // This 32-bit database has one entry in each section, so a switch shows in all three tabs'
    // lists at once.
    Write("TARNWICK/TWKAPI32.TDF", codemantest::FromLines({"[Calls]", "[Kernel]", "Sub Beep32 Lib \"kernel32\" ()#b", "[End Calls]",
                                                         "[Constants]", "[Big]", "MAX_32 = 32", "[End Constants]", "[Types]",
                                                         "Type WIDE #w", "    x As Long", "End Type", "[End Types]"}));
    CodeForm& code = Open();
    // The switch is made from the Constants tab, pressing that tab's own 32-bit option.
    code.TabMain()->SetTab(1);
    ASSERT_TRUE(forms::inspect::Press(*Find("OptWinVer(3)")));
    EXPECT_TRUE(OptionOn(1) && OptionOn(3) && OptionOn(5));
    EXPECT_FALSE(OptionOn(0) || OptionOn(2) || OptionOn(4));
    EXPECT_EQ(code.CurrentWinVer(), 32);
    EXPECT_EQ(state.Values().codeManagerWinVer, 32);
    EXPECT_EQ(code.psCurWinAPIFile, "C:\\TARNWICK\\TWKAPI32.TDF");
    EXPECT_EQ(Items(code.CallGroups()), std::vector<std::string> {"Kernel"});
    EXPECT_EQ(code.CallList()->Text(), "Beep32");
    EXPECT_EQ(code.ConstantGroups()->Text(), "Big");
    EXPECT_EQ(code.ConstantList()->Text(), "MAX_32");
    EXPECT_EQ(code.TypeList()->Text(), "WIDE");
    // Choosing the platform that shows reads nothing again.
    code.CallGroups()->Clear();
    ASSERT_TRUE(forms::inspect::Press(*Find("OptWinVer(3)")));
    EXPECT_EQ(code.CallGroups()->ListCount(), 0);
}

TEST_F(CodeManager, SelectAppendsTheDeclarationFoundByItsWholeName)
{
    CodeForm& code = Open();
    std::string expected;
    // "Sleep" is not taken for the "SleepEx" before it, in the description nor in the Select.
    Pick(code.CallGroups(), "Processes");
    Pick(code.CallList(), "Sleep");
    // A call's description is shown after the "#", with a blank in front of it.
    EXPECT_EQ(Caption("pnlCallDesc"), " Suspends the thread");
    // Calling SelectCall and pressing cmdCallSelect both append to Storage. The second append
    // shows the first was kept.
    code.SelectCall();
    // The stored line gets "Declare " in front, loses its "#" description, and is followed by CR
    // LF.
    expected += "Declare Sub Sleep Lib \"kernel32\" (ByVal dwMilliseconds As Long)\r\n";
    EXPECT_EQ(code.Storage()->Text(), expected);

    Pick(code.CallGroups(), "Files");
    Pick(code.CallList(), "LoadLibrary");
    ASSERT_TRUE(forms::inspect::Press(*Find("cmdCallSelect")));
    expected += "Declare Function LoadLibrary Lib \"kernel32\" Alias \"LoadLibraryA\" (ByVal lpLibFileName As String) As Long\r\n";
    EXPECT_EQ(code.Storage()->Text(), expected);

    // A constant is the first of its group whose listed name is the selected text, blanks and all.
    code.TabMain()->SetTab(1);
    Pick(code.ConstantGroups(), "Styles");
    // WS_HLIMITX stands before WS_HLIMIT in the group, so a match on the beginning of the name
    // alone would take the wrong line.
    Pick(code.ConstantList(), "WS_HLIMIT");
    code.SelectConstant();
    // The line is taken as stored, after "Public Const ", so the missing blank before "=" stays.
    expected += "Public Const WS_HLIMIT= 5\r\n";
    Pick(code.ConstantGroups(), "Messages");
    Pick(code.ConstantList(), "WM_SETTEXT");
    code.SelectConstant();
    expected += "Public Const WM_SETTEXT = &HC\r\n";
    EXPECT_EQ(code.Storage()->Text(), expected);

    // A type is its block, the header cut before its "#".
    code.TabMain()->SetTab(2);
    Pick(code.TypeList(), "RECT");
    // Unlike a call's description, a type's description carries no leading blank.
    EXPECT_EQ(Caption("pnlTypeDesc"), "A rectangle");
    code.SelectType();
    expected += "Type RECT\r\n    left As Long\r\n    top As Long\r\n    right As Long\r\n    bottom As Long\r\nEnd Type\r\n";
    EXPECT_EQ(code.Storage()->Text(), expected);
    // After a Select, the focus goes back to the list the name came from.
    EXPECT_TRUE(code.TypeList()->HasFocus());

    // A name that no line of its group (or of the types) begins adds nothing.
    (void)code.TypeList()->AddItem("NOPE");
    Pick(code.TypeList(), "NOPE");
    code.SelectType();
    code.TabMain()->SetTab(0);
    (void)code.CallList()->AddItem("Missing");
    Pick(code.CallList(), "Missing");
    code.SelectCall();
    Pick(code.CallGroups(), "Windows");
    // CreateFile is added to the Windows group's list, but its line is in Files. Since only the
    // selected group's lines are searched, its Select adds nothing.
    Pick(code.CallList(), "Get?Thing");
    (void)code.CallList()->AddItem("CreateFile");
    Pick(code.CallList(), "CreateFile");
    code.SelectCall();
    EXPECT_EQ(code.Storage()->Text(), expected);
    EXPECT_TRUE(code.CallList()->HasFocus());
}

TEST_F(CodeManager, FindSelectsTheMatchInItsGroupAndFindNextGoesOnToTheEnd)
{
    CodeForm& code = Open();
    // The lower-case text still finds FindWindow, so the search ignores case.
    FindAndAnswer(ApiTab::Calls, "findwindow");
    EXPECT_EQ(code.CallGroups()->Text(), "Windows"); // the last group
    EXPECT_EQ(code.CallList()->Text(), "FindWindow");
    EXPECT_EQ(Caption("pnlCallDesc"), " Finds a window");
    EXPECT_TRUE(Enabled("cmdFindCall(1)"));
    EXPECT_EQ(code.FindStateOf(ApiTab::Calls).matches, 1);
    EXPECT_TRUE(Boxes().empty());

    // The one match has been used, so Find Next shows a box. Its answer is queued first.
    machine.desktop.QueueMessageBoxAnswer(win::IDOK);
    code.FindOrFindNext(ApiTab::Calls, 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().text, "No more matches found.");
    EXPECT_EQ(Boxes().back().caption, "Find Results");
    EXPECT_EQ(Boxes().back().style, 48u);
    // Running out of matches disables Find Next again.
    EXPECT_FALSE(Enabled("cmdFindCall(1)"));

    machine.desktop.QueueMessageBoxAnswer(win::IDOK);
    // A text with no match at all gives a different box, with the text in quotes.
    FindAndAnswer(ApiTab::Calls, "zzzq");
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes().back().text, "\"zzzq\" not found.");

    // Constants: each match selects its name in its group; Find Next takes the next one.
    code.TabMain()->SetTab(1);
    // Both Styles constants hold "hlimit". Find takes WS_HLIMITX first, in file order, and Find
    // Next takes WS_HLIMIT.
    FindAndAnswer(ApiTab::Constants, "hlimit");
    EXPECT_EQ(code.ConstantGroups()->Text(), "Styles");
    EXPECT_EQ(code.ConstantList()->Text(), "WS_HLIMITX");
    code.FindOrFindNext(ApiTab::Constants, 1);
    EXPECT_EQ(code.ConstantList()->Text(), "WS_HLIMIT");
    EXPECT_EQ(code.FindStateOf(ApiTab::Constants).matches, 2);
    // Find Next stays enabled after the last match. Only the next press reports that there are no
    // more.
    EXPECT_TRUE(Enabled("cmdFindConst(1)"));

    code.TabMain()->SetTab(2);
    // "r?ct" finds RECT, so here "?" stands for any single character.
    FindAndAnswer(ApiTab::Types, "r?ct");
    EXPECT_EQ(code.TypeList()->Text(), "RECT");
    EXPECT_EQ(Caption("pnlTypeDesc"), "A rectangle");
    EXPECT_EQ(code.FindStateOf(ApiTab::Types).selectFrom, -1);
    // A Find that succeeds shows no box, so the count stays at two.
    EXPECT_EQ(Boxes().size(), 2u);
}

TEST_F(CodeManager, FindShowsTheExactNameFirstAndAPlatformSwitchEndsTheSearch)
{
    // The 32-bit database has the same content, so the switch below loads it without a
    // missing-file box.
    Write("TARNWICK/TWKAPI32.TDF", codemantest::Joined("\r\n"));
    CodeForm& code = Open();
    code.TabMain()->SetTab(1);
    // "WM_SET" names a constant exactly: it comes first, then the names that hold the text, in
    // file order, passing over the exact one.
    FindAndAnswer(ApiTab::Constants, "wm_set");
    EXPECT_EQ(code.ConstantList()->Text(), "WM_SET");
    code.FindOrFindNext(ApiTab::Constants, 1);
    EXPECT_EQ(code.ConstantList()->Text(), "WM_SETTEXT");
    code.FindOrFindNext(ApiTab::Constants, 1);
    EXPECT_EQ(code.ConstantList()->Text(), "WM_SETTEXTEX");
    // The third Find Next has no match left, so its box answer is queued.
    machine.desktop.QueueMessageBoxAnswer(win::IDOK);
    code.FindOrFindNext(ApiTab::Constants, 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().text, "No more matches found.");

    // The list shows names without the blank before "=".
    EXPECT_EQ(code.ConstantList()->List(0), "WM_SET");

    // A search of one platform's file does not go on in the other's.
    FindAndAnswer(ApiTab::Constants, "settext");
    EXPECT_TRUE(Enabled("cmdFindConst(1)"));
    // Switching the platform disables Find Next on both the Constants and the Calls tab.
    ASSERT_TRUE(forms::inspect::Press(*Find("OptWinVer(3)")));
    EXPECT_FALSE(Enabled("cmdFindConst(1)"));
    EXPECT_FALSE(Enabled("cmdFindCall(1)"));
    code.FindOrFindNext(ApiTab::Constants, 1); // as a click that reached it all the same
    // The forced Find Next after the switch shows no box and does nothing.
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(CodeManager, ACancelledFindStopsWithNoFileOpen)
{
    CodeForm& code = Open();
    AnswerFind("", "cmdCancel");
    // Cancel is pressed in the Find dialog, so the search stops before it begins.
    code.FindOrFindNext(ApiTab::Calls, 0);
    EXPECT_EQ(code.pnCancelFind, 0);
    EXPECT_FALSE(Enabled("cmdFindCall(1)"));
    EXPECT_TRUE(Boxes().empty());
    // No file number from 1 to 255 may be left open once the cancelled search returns.
    for (int number = 1; number < 256; ++number)
        EXPECT_FALSE(machine.files.IsOpen(number)) << number;
}

TEST_F(CodeManager, TheFindDialogRefusesABlankTextAndKeepsOneHistoryEntryPerText)
{
    CodeForm& code = Open();
    server::codeman::FindFrm& find = *code.FindDialog();
    // This answers the refusal box that the forced press of OK raises inside the dialog.
    machine.desktop.QueueMessageBoxAnswer(win::IDOK);
    machine.desktop.ScheduleWhen([&] { return find.IsLoaded() && find.Visible(); },
        [&] {
            // A blank text leaves OK disabled; were it pressed all the same, it would refuse.
            ASSERT_TRUE(forms::inspect::SetText(*find.FindText(), "   "));
            EXPECT_FALSE(find.OkButton()->Enabled());
            // The button is enabled by hand so the dialog's own check of the blank text is
            // reached.
            find.OkButton()->SetEnabled(true);
            find.OkButton()->Press();
            // The surrounding blanks are trimmed, so the text kept is "Abc".
            ASSERT_TRUE(forms::inspect::SetText(*find.FindText(), "  Abc "));
            ASSERT_TRUE(forms::inspect::Press(*find.OkButton()));
        });
    // "Abc" is in no call, so this answers the not-found box that follows.
    machine.desktop.QueueMessageBoxAnswer(win::IDOK);
    code.FindOrFindNext(ApiTab::Calls, 0);
    ASSERT_GE(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().front().text, "Please specify a valid find string.");
    EXPECT_EQ(Boxes().front().caption, "Invalid Find Text");
    EXPECT_EQ(code.psFindStr, "Abc");
    // "abc" finds nothing either, so this answers that second not-found box.
    machine.desktop.QueueMessageBoxAnswer(win::IDOK);
    FindAndAnswer(ApiTab::Calls, "abc");
    EXPECT_EQ(code.psFindStr, "abc");
    // "abc" differs from "Abc" only in case, so the history keeps a single entry.
    EXPECT_EQ(Items(find.FindText()), std::vector<std::string> {"Abc"});
    EXPECT_FALSE(find.IsNewFindText("ABC"));
}

TEST_F(CodeManager, HelpLooksInTheIdeDirectoryFirstAndKeepsThePath)
{
    // The INI names the IDE executable as C:\VB\VB32.EXE. The help file is then found under WINAPI
    // in that directory.
    Write("WINDOWS/VB.INI", "[Visual Basic]\r\nvb32location=C:\\VB\\VB32.EXE\r\n");
    Write("VB/WINAPI/WIN31WH.HLP", "help");
    CodeForm& code = Open();
    Pick(code.CallGroups(), "Files");
    Pick(code.CallList(), "FreeLibrary");
    code.DoAPIHelp(0);
    const std::vector<shell::HelpCall>& calls = shell::Shell::Of(machine.desktop).HelpCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls.back().command, shell::HELP_KEY);
    EXPECT_EQ(calls.back().keyword, "FreeLibrary");
    EXPECT_EQ(calls.back().owner, code.hWnd());
    EXPECT_TRUE(calls.back().succeeded);
    // The path found is stored in the settings, so later help calls start from it.
    EXPECT_EQ(state.Values().codeManagerWin31HelpPath, "C:\\VB\\WINAPI\\WIN31WH.HLP");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CodeManager, HelpAsksForTheFileAndQuitsAHelpThatFails)
{
    Write("HELP/API.HLP", "help");
    CodeForm& code = Open();
    // The 32-bit platform asks first; No ends it.
    machine.desktop.QueueMessageBoxAnswer(win::IDOK);
    ASSERT_TRUE(forms::inspect::Press(*Find("OptWinVer(1)")));
    // No is the answer to the question about the 32-bit help file, so no help call is made.
    machine.desktop.QueueMessageBoxAnswer(win::IDNO);
    ASSERT_TRUE(forms::inspect::Press(*Find("cmdAPIHelpCall")));
    ASSERT_EQ(Boxes().size(), 2u); // the missing TWKAPI32.TDF, then the question
    EXPECT_EQ(Boxes().back().caption, "Windows API Help");
    EXPECT_TRUE(shell::Shell::Of(machine.desktop).HelpCalls().empty());

    // No help path and no IDE help: the user names a file. A path the help cannot open is
    // closed again with HELP_QUIT.
    ASSERT_TRUE(forms::inspect::Press(*Find("OptWinVer(0)")));
    machine.desktop.QueueMessageBoxAnswer(win::IDYES);
    machine.desktop.QueueFileDialogAnswer(win::FileDialogAnswer {false, "C:\\HELP\\API.HLP"});
    code.DoAPIHelp(0);
    EXPECT_EQ(Boxes().back().text,
        "Unable to locate the 16-bit Windows API Help File - WIN31WH.HLP.\r\nWould you like to specify the location now?");
    // The file chosen in the file dialog becomes the stored help path. The keyword is the selected
    // call, CreateFile.
    EXPECT_EQ(state.Values().codeManagerWin31HelpPath, "C:\\HELP\\API.HLP");
    EXPECT_EQ(shell::Shell::Of(machine.desktop).HelpCalls().back().keyword, "CreateFile");

    // The help cannot open a wildcard path. Its HELP_KEY call fails and is followed by HELP_QUIT.
    state.Values().codeManagerWin31HelpPath = "C:\\HELP\\*.HLP";
    code.DoAPIHelp(0);
    const std::vector<shell::HelpCall>& calls = shell::Shell::Of(machine.desktop).HelpCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].command, shell::HELP_KEY);
    EXPECT_FALSE(calls[calls.size() - 2].succeeded);
    EXPECT_EQ(calls.back().command, shell::HELP_QUIT);
}

TEST_F(CodeManager, AFaultyDatabaseIsToldOnceWithWhatWasReadShown)
{
    // The Calls section is never closed. The fifth and last line is where the error is reported.
    Write("TARNWICK/TWKAPI16.TDF", codemantest::FromLines({"[Calls]", "[A]", "Sub X Lib \"k\" ()#x", "[B]", "Sub Y Lib \"k\" ()#y"}));
    // The error box is shown while the form loads, so its answer is queued before Open.
    machine.desktop.QueueMessageBoxAnswer(win::IDOK);
    CodeForm& code = Open();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().text, "TWKAPI16.TDF, line 5: \"[End Calls]\" expected before the end of the file.");
    EXPECT_EQ(Boxes().back().caption, "Code Manager");
    EXPECT_EQ(Boxes().back().style, 48u);
    EXPECT_EQ(Boxes().back().owner, code.hWnd());
    // The groups read before the fault are still listed. The Types section was never reached, so
    // its list is empty.
    EXPECT_EQ(Items(code.CallGroups()), (std::vector<std::string> {"A", "B"}));
    EXPECT_EQ(code.CallList()->Text(), "X");
    EXPECT_EQ(code.TypeList()->ListCount(), 0);
    // The busy state is cleared even though the load failed.
    EXPECT_FALSE(state.IsBusy());
}

} // namespace
