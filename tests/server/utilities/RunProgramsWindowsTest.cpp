// Run Programs, the Tip of the Day, Options and the about box with the whole system running: the
// windows as a user drives them, the files they write, and a failing write that keeps each window
// open with nothing changed.
#include "platform/forms/Button.h"
#include "platform/forms/CheckOption.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/ScrollBar.h"
#include "platform/forms/ScriptAccess.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/fs/FileSystem.h"
#include "platform/shell/Shell.h"
#include "server/utilities/AddProgFrm.h"
#include "server/utilities/Options.h"
#include "server/utilities/ProgMan.h"
#include "server/utilities/TipODay.h"
#include "tests/server/toolbar/ToolbarFixture.h"

#include <fstream>

namespace {

using namespace server::utilities;

// Paths and keys as the program inside the session sees them. File() and Setting() read through
// the session, not through the host disk.
constexpr const char* ProgFile = "C:\\TARNWICK\\TWKPROG.TDF";
constexpr const char* CommFile = "C:\\TARNWICK\\TWKCOMM.TDF";
// Setting() appends a value path such as "General\ToolTips" to this key under HKEY_CLASSES_ROOT.
constexpr const char* SettingsKey = "Software\\Brellick\\Tarnwick\\";

// Writes onto the host disk before the session starts, creating the parent folders first. Binary
// mode keeps each CRLF exactly as given.
void WriteHost(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

class UtilityWindows : public toolbartest::ToolbarFixture {
protected:
    // Seeds the drive. The list file holds Viewer, Editor, a document and then "Missing program",
    // so the window's sort by description differs from file order. GONE.EXE is listed but never
    // created, and the launch test relies on that for its not-found error.
    void FillRoot(const apps::RootLayout& layout) override
    {
        WriteHost(layout.root / "TOOLS" / "EDIT.EXE", "MZ");
        WriteHost(layout.root / "TOOLS" / "VIEW.EXE", "MZ");
        WriteHost(layout.root / "DOCS" / "NOTES.TXT", "notes");
        WriteHost(layout.programDir / "TWKPROG.TDF",
            "C:\\TOOLS\\VIEW.EXE|Viewer|0\r\nC:\\TOOLS\\EDIT.EXE|Editor|0\r\nC:\\DOCS\\NOTES.TXT|Notes|2\r\n"
            "C:\\TOOLS\\GONE.EXE|Missing program|0\r\n");
        // Ten tips, "Tip 1" to "Tip 10". The second holds a literal backslash-n, which the window
        // shows as a line break.
        std::string tips;
        for (int i = 1; i <= 10; ++i)
            tips += "Tip " + std::to_string(i) + (i == 2 ? "\\nsecond line" : "") + "\r\n";
        WriteHost(layout.programDir / "TWKTIP.TDF", tips);
    }

    // Calls that open windows or boxes run inside this scope, as the server's own thread.
    win::Desktop::ThreadScope AsServer() { return win::Desktop::ThreadScope(Desktop(), State().Handles().serverThread); }
    shell::Shell& Shell() { return shell::Shell::Of(Desktop()); }
    // A failed read gives "<missing>", so a missing file fails the comparison instead of throwing.
    std::string File(const char* path) { return m_session->Files().ReadAllBytes(path).value_or("<missing>"); }
    std::string Setting(const std::string& path)
    {
        return m_session->Registry().GetString(reg::HKEY_CLASSES_ROOT, SettingsKey + path).value_or("<none>");
    }
    // Returns the newest message box, or an empty static record when none was shown, so callers
    // can read fields without checking.
    const shell::BoxRecord& LastBox()
    {
        static const shell::BoxRecord none;
        return Shell().Boxes().empty() ? none : Shell().Boxes().back();
    }

    // ASSERT inside a void helper only leaves the helper on failure, and the test then goes on
    // with its next line.
    static void Press(forms::Form& form, std::string_view control)
    {
        forms::Control* found = form.FindControl(control);
        ASSERT_NE(found, nullptr) << control;
        ASSERT_TRUE(forms::inspect::Press(*found)) << control;
    }
    static void Type(forms::Form& form, std::string_view control, std::string_view text)
    {
        forms::Control* found = form.FindControl(control);
        ASSERT_NE(found, nullptr) << control;
        ASSERT_TRUE(forms::inspect::SetText(*found, text)) << control;
    }
    static std::vector<std::string> Items(const forms::Form& form, std::string_view control)
    {
        auto items = forms::inspect::Items(*form.FindControl(control));
        return items ? *items : std::vector<std::string> {"<no items>"};
    }

    // Runs the toolbar button's handler as the server, then returns the window kept in the state.
    ProgMan& OpenRunPrograms()
    {
        auto scope = AsServer();
        State().Tools().buttons["ID_RUNNER"](0);
        return TheProgMan(State());
    }

    // Runs `inDialog` once the add dialog titled `caption` shows, while `open` waits for it.
    void WithAddDialog(const std::string& caption, std::function<void()> open, std::function<void(AddProgFrm&)> inDialog)
    {
        // The callback is scheduled before `open` runs because `open` waits while the dialog is
        // shown, and the callback runs during that wait. If `inDialog` leaves the dialog loaded,
        // Cancel closes it so `open` can return. `seen` proves the dialog actually appeared.
        bool seen = false;
        Desktop().ScheduleWhen(User().WindowAppears(caption), [&] {
            seen = true;
            auto* dialog = dynamic_cast<AddProgFrm*>(State().FormsProgram().FormFromWindow(Desktop().FindWindow(nullptr, caption.c_str())));
            ASSERT_NE(dialog, nullptr);
            inDialog(*dialog);
            if (dialog->IsLoaded())
                Press(*dialog, "CmdCancel");
        });
        {
            auto scope = AsServer();
            open();
        }
        EXPECT_TRUE(seen) << caption;
    }

    // Holds the file open, as another program would, so that it cannot be replaced.
    struct HeldFile {
        HeldFile(fs::FileSystem& files, const char* path)
            : files(files)
        {
            EXPECT_TRUE(files.Open(path, fs::OpenMode::Input, 1));
        }
        ~HeldFile() { (void)files.Close(1); }
        fs::FileSystem& files;
    };
};

TEST_F(UtilityWindows, RunProgramsListsSortedEntriesAndFollowsTheTab)
{
    // Items are sorted by description, with "* " marking the selected item and two spaces the
    // others. Editor's item data is 1 because Viewer comes first in the file, at 0.
    ProgMan& window = OpenRunPrograms();
    ASSERT_TRUE(window.IsLoaded());
    EXPECT_EQ(window.Caption(), "Run Programs");
    EXPECT_EQ(window.HelpContextID(), 115);
    EXPECT_EQ(Items(window, "ProgList"), (std::vector<std::string> {"* Editor", "  Missing program", "  Viewer"}));
    forms::ListBox* programs = window.List(RunKind::Program);
    EXPECT_EQ(programs->ItemData(0), 1) << "item data is the entry's place in the file";
    EXPECT_EQ(window.Location()->Caption(), "Location: C:\\TOOLS\\EDIT.EXE");
    EXPECT_TRUE(window.LaunchButton(RunKind::Program)->Default());

    // Typing into the tab strip selects the tab by caption. The help list is empty, so launch and
    // remove are disabled, Add becomes the default button and the location is blank. The Help
    // button passes the tab's context number.
    Type(window, "tabMain", "Help Files");
    EXPECT_EQ(window.HelpContextID(), 120);
    EXPECT_FALSE(window.LaunchButton(RunKind::HelpFile)->Enabled());
    EXPECT_FALSE(window.FindControl("CmdRemove")->Enabled());
    EXPECT_TRUE(window.Control<forms::CommandButton>("cmdAdd")->Default());
    EXPECT_EQ(window.Location()->Caption(), "Location: ");
    Press(window, "cmdHelp");
    ASSERT_FALSE(Shell().HelpCalls().empty());
    EXPECT_EQ(Shell().HelpCalls().back().data, 120u);

    // The one document is selected on arrival, so remove is enabled and the location shows its
    // path.
    Type(window, "tabMain", "Documents");
    EXPECT_EQ(window.HelpContextID(), 125);
    EXPECT_TRUE(window.FindControl("CmdRemove")->Enabled());
    EXPECT_EQ(window.Location()->Caption(), "Location: C:\\DOCS\\NOTES.TXT");
    Press(window, "cmdClose");
    EXPECT_FALSE(window.IsLoaded());
}

TEST_F(UtilityWindows, LaunchOpensThePathAndReportsFailures)
{
    // A path that climbs above the drive's root reaches nothing.
    ASSERT_TRUE(m_session->Files().WriteAllBytes(ProgFile, File(ProgFile) + "C:\\..\\TOOLS\\EDIT.EXE|Outside|0\r\n"));
    ProgMan& window = OpenRunPrograms();
    Type(window, "ProgList", "Viewer");
    Press(window, "cmdRunProg");
    ASSERT_FALSE(Shell().Launches().empty());
    EXPECT_EQ(Shell().Launches().back().program, "C:\\TOOLS\\VIEW.EXE");
    EXPECT_EQ(Shell().Launches().back().parameters, "");
    EXPECT_EQ(Shell().Launches().back().directory, "c:\\");

    // The box count must grow by exactly one, so the not-found failure shows a single box.
    size_t boxes = Shell().Boxes().size();
    Type(window, "ProgList", "Missing program");
    Press(window, "cmdRunProg");
    ASSERT_EQ(Shell().Boxes().size(), boxes + 1);
    EXPECT_EQ(LastBox().caption, "Run Programs Error");
    EXPECT_EQ(LastBox().style, 16u);
    EXPECT_EQ(LastBox().text, "The file could not be run or opened because of the following error:\n\nFile was not found.");

    // The launch count is captured so the next step can prove that nothing was started for
    // "Outside".
    size_t launches = Shell().Launches().size();
    Type(window, "ProgList", "Outside");
    Press(window, "cmdRunProg");
    EXPECT_EQ(LastBox().text, "The file could not be run or opened because of the following error:\n\nPath was not found.");
    EXPECT_EQ(Shell().Launches().size(), launches);

    Type(window, "tabMain", "Documents");
    // A document is not started itself: the recorded launch names a program and passes the
    // document separately.
    window.List(RunKind::Document)->DblClick();
    EXPECT_EQ(Shell().Launches().back().program, "C:\\WINDOWS\\NOTEPAD.EXE");
    EXPECT_EQ(Shell().Launches().back().document, "C:\\DOCS\\NOTES.TXT");
}

TEST_F(UtilityWindows, AddRefusesBadEntriesThenAppendsAndEditRewrites)
{
    ProgMan& window = OpenRunPrograms();
    // Each refusal shows a box captioned like the dialog and keeps the dialog open. A name of only
    // spaces counts as not existing, a blank description is refused, and "|" is refused because it
    // separates the fields in the list file.
    WithAddDialog("Add Program File", [&] { Press(window, "cmdAdd"); }, [&](AddProgFrm& dialog) {
        EXPECT_EQ(dialog.HelpContextID(), 130);
        struct Refusal {
            const char* name;
            const char* description;
            const char* text;
        };
        const Refusal refusals[] = {
            {"C:\\TOOLS\\NONE.EXE", "Nothing", "The file specified does not exist."},
            {"   ", "Nothing", "The file specified does not exist."},
            {"C:\\TOOLS\\EDIT.EXE", "  ", "You must specify a description for the file."},
            {"C:\\TOOLS\\EDIT.EXE", "Left|Right", "The description may not contain the character |."},
        };
        for (const Refusal& r : refusals) {
            SCOPED_TRACE(r.text);
            Type(dialog, "TxtFileName", r.name);
            Type(dialog, "TxtFileDesc", r.description);
            Press(dialog, "CmdOK");
            EXPECT_EQ(LastBox().text, r.text);
            EXPECT_EQ(LastBox().caption, "Add Program File");
            EXPECT_EQ(LastBox().style, 48u);
            EXPECT_TRUE(dialog.IsLoaded());
        }
        // The last refusal left the name at EDIT.EXE, so only the description needs changing for
        // OK to succeed.
        Type(dialog, "TxtFileDesc", "Another editor");
        Press(dialog, "CmdOK");
        EXPECT_FALSE(dialog.IsLoaded());
    });
    // The whole file is rewritten grouped by kind: the new program follows the other programs in
    // file order, and the document, once second, now comes last.
    EXPECT_EQ(File(ProgFile),
        "C:\\TOOLS\\VIEW.EXE|Viewer|0\r\nC:\\TOOLS\\EDIT.EXE|Editor|0\r\nC:\\TOOLS\\GONE.EXE|Missing program|0\r\n"
        "C:\\TOOLS\\EDIT.EXE|Another editor|0\r\nC:\\DOCS\\NOTES.TXT|Notes|2\r\n");
    EXPECT_EQ(window.List(RunKind::Program)->Text(), "Another editor");

    // Browse offers the tab's files from the folder of the name typed, and a cancel keeps the name.
    Type(window, "tabMain", "Documents");
    WithAddDialog("Add Document File", [&] { Press(window, "cmdAdd"); }, [&](AddProgFrm& dialog) {
        EXPECT_EQ(dialog.HelpContextID(), 150);
        // The typed name carries trailing spaces, yet the browse dialog still starts in its folder
        // "C:\DOCS\". The first queued answer is not cancelled and replaces the name. The second
        // is cancelled and leaves it.
        Type(dialog, "TxtFileName", "C:\\DOCS\\OLD.TXT  ");
        Desktop().QueueFileDialogAnswer(win::FileDialogAnswer {false, "C:\\DOCS\\NOTES.TXT"});
        Press(dialog, "CmdBrowse");
        forms::CommonDialog& browse = *dialog.Dialog();
        EXPECT_EQ(browse.DialogTitle, "Select Document File");
        EXPECT_EQ(browse.Filter, "Document Files(*.TXT; *.WRI; *.DOC)|*.TXT;*.WRI;*.DOC|All Documents(*.*)|*.*|");
        EXPECT_EQ(browse.InitDir, "C:\\DOCS\\");
        EXPECT_EQ(browse.Flags, 0x4u | 0x8u | 0x800u | 0x1000u);
        EXPECT_EQ(dialog.TxtFileName()->Text(), "C:\\DOCS\\NOTES.TXT");
        Desktop().QueueFileDialogAnswer(win::FileDialogAnswer {true, {}});
        Press(dialog, "CmdBrowse");
        EXPECT_EQ(dialog.TxtFileName()->Text(), "C:\\DOCS\\NOTES.TXT");
    });
    Type(window, "tabMain", "Programs");

    Type(window, "ProgList", "Viewer");
    // Edit fills the dialog from the selected entry, and OK rewrites that entry in place. The
    // first 36 bytes are exactly the new first line: 17 for the path, 14 for the description, plus
    // two bars, the kind and CRLF.
    WithAddDialog("Edit Program File", [&] { Press(window, "cmdEdit"); }, [&](AddProgFrm& dialog) {
        EXPECT_EQ(dialog.HelpContextID(), 135);
        EXPECT_EQ(dialog.TxtFileName()->Text(), "C:\\TOOLS\\VIEW.EXE");
        EXPECT_EQ(dialog.TxtFileDesc()->Text(), "Viewer");
        Type(dialog, "TxtFileDesc", "Picture viewer");
        Press(dialog, "CmdOK");
    });
    EXPECT_EQ(File(ProgFile).substr(0, 36), "C:\\TOOLS\\VIEW.EXE|Picture viewer|0\r\n");
}

TEST_F(UtilityWindows, RemoveDropsTheEntryAndKeepsTheOthersOrder)
{
    ProgMan& window = OpenRunPrograms();
    // The first press is answered No. The box names the entry and the tab, and the file still
    // holds the entry.
    Type(window, "ProgList", "Editor");
    Desktop().QueueMessageBoxAnswer(win::IDNO);
    {
        auto scope = AsServer();
        Press(window, "CmdRemove");
    }
    EXPECT_EQ(LastBox().text, "Are you sure that you want to remove \"Editor\" from the Programs list?");
    EXPECT_EQ(LastBox().caption, "Remove Programs");
    EXPECT_EQ(LastBox().style, 36u);
    EXPECT_NE(File(ProgFile).find("Editor"), std::string::npos);

    Desktop().QueueMessageBoxAnswer(win::IDYES);
    {
        auto scope = AsServer();
        Press(window, "CmdRemove");
    }
    // Yes drops only Editor. The other lines keep their relative order, and the selection moves to
    // the next item in sorted order.
    EXPECT_EQ(File(ProgFile), "C:\\TOOLS\\VIEW.EXE|Viewer|0\r\nC:\\TOOLS\\GONE.EXE|Missing program|0\r\nC:\\DOCS\\NOTES.TXT|Notes|2\r\n");
    EXPECT_EQ(Items(window, "ProgList"), (std::vector<std::string> {"* Missing program", "  Viewer"}));

    // Removing the only document leaves an empty list, so remove and launch are disabled and the
    // location is blank.
    Type(window, "tabMain", "Documents");
    Desktop().QueueMessageBoxAnswer(win::IDYES);
    {
        auto scope = AsServer();
        Press(window, "CmdRemove");
    }
    EXPECT_EQ(LastBox().caption, "Remove Documents");
    EXPECT_FALSE(window.FindControl("CmdRemove")->Enabled());
    EXPECT_FALSE(window.LaunchButton(RunKind::Document)->Enabled());
    EXPECT_EQ(window.Location()->Caption(), "Location: ");
}

TEST_F(UtilityWindows, AFailedWriteKeepsTheDialogOpenAndTheListAsItWas)
{
    // While the file is held, both the add and the remove fail with an error box. The file bytes
    // stay as read, and the list keeps every entry with Viewer still selected.
    ProgMan& window = OpenRunPrograms();
    std::string before = File(ProgFile);
    HeldFile held(m_session->Files(), ProgFile);
    WithAddDialog("Add Program File", [&] { Press(window, "cmdAdd"); }, [&](AddProgFrm& dialog) {
        Type(dialog, "TxtFileName", "C:\\TOOLS\\EDIT.EXE");
        Type(dialog, "TxtFileDesc", "Never written");
        Press(dialog, "CmdOK");
        EXPECT_EQ(LastBox().style, 16u);
        EXPECT_NE(LastBox().text.find("C:\\TARNWICK\\TWKPROG.TDF could not be written"), std::string::npos) << LastBox().text;
        EXPECT_TRUE(dialog.IsLoaded());
    });
    Type(window, "ProgList", "Viewer");
    Desktop().QueueMessageBoxAnswer(win::IDYES);
    {
        auto scope = AsServer();
        Press(window, "CmdRemove");
    }
    EXPECT_EQ(LastBox().style, 16u);
    EXPECT_EQ(File(ProgFile), before);
    EXPECT_EQ(Items(window, "ProgList"), (std::vector<std::string> {"  Editor", "  Missing program", "* Viewer"}));
}

TEST_F(UtilityWindows, DroppedFilesAskForTheirListThenOpenTheAddDialog)
{
    ProgMan& window = OpenRunPrograms();
    {
        auto scope = AsServer();
        // Two files in one drop are refused with a box, and nothing else happens.
        window.DropFiles({"C:\\TOOLS\\EDIT.EXE", "C:\\DOCS\\NOTES.TXT"});
    }
    EXPECT_EQ(LastBox().text, "Please drop only one file at a time!");
    EXPECT_EQ(LastBox().caption, "Add Run Files");

    // VB.INI matches no extension, so it is offered as a document. Cancel adds nothing and leaves
    // the Programs tab showing.
    Desktop().QueueMessageBoxAnswer(win::IDCANCEL);
    {
        auto scope = AsServer();
        window.DropFiles({"C:\\WINDOWS\\VB.INI"});
    }
    EXPECT_EQ(LastBox().text,
        "The file dropped here appears to be a document file.\n\nWould you like to add it to the document file list?");
    EXPECT_EQ(LastBox().caption, "Add Run Programs");
    EXPECT_EQ(LastBox().style, 35u);
    EXPECT_EQ(window.CurrentKind(), RunKind::Program);

    // Yes switches to Documents and opens that tab's add dialog with the dropped path filled in.
    // The new entry is then selected and written with kind 2.
    Desktop().QueueMessageBoxAnswer(win::IDYES);
    WithAddDialog("Add Document File", [&] { window.DropFiles({"C:\\WINDOWS\\VB.INI"}); }, [&](AddProgFrm& dialog) {
        EXPECT_EQ(dialog.TxtFileName()->Text(), "C:\\WINDOWS\\VB.INI");
        Type(dialog, "TxtFileDesc", "IDE settings");
        Press(dialog, "CmdOK");
    });
    EXPECT_EQ(window.CurrentKind(), RunKind::Document);
    EXPECT_EQ(Items(window, "DocList"), (std::vector<std::string> {"* IDE settings", "  Notes"}));
    EXPECT_NE(File(ProgFile).find("C:\\WINDOWS\\VB.INI|IDE settings|2\r\n"), std::string::npos);

    // No keeps the tab: the document goes to the programs, in a dialog that starts afresh.
    Type(window, "tabMain", "Programs");
    // No keeps the current tab. The description is empty, so nothing carries over from the
    // previous dialog.
    Desktop().QueueMessageBoxAnswer(win::IDNO);
    WithAddDialog("Add Program File", [&] { window.DropFiles({"C:\\DOCS\\NOTES.TXT"}); }, [&](AddProgFrm& dialog) {
        EXPECT_EQ(dialog.TxtFileName()->Text(), "C:\\DOCS\\NOTES.TXT");
        EXPECT_EQ(dialog.TxtFileDesc()->Text(), "");
    });
}

TEST_F(UtilityWindows, TipOfTheDaySteps)
{
    // With 0 stored, the first tip is 1. Next goes to 2, whose backslash-n became CRLF. Previous
    // twice goes 2 to 1, then wraps to 10, and the stored number follows each step.
    State().Values().currentTip = 0;
    {
        auto scope = AsServer();
        ShowTipOfTheDay(State());
    }
    TipODay& tips = TheTipODay(State());
    ASSERT_TRUE(tips.Visible());
    EXPECT_TRUE(tips.Topmost());
    EXPECT_EQ(tips.TxtTip()->Caption(), "Tip 1");
    Press(tips, "cmdNext");
    EXPECT_EQ(tips.TxtTip()->Caption(), "Tip 2\r\nsecond line");
    Press(tips, "cmdPrev");
    Press(tips, "cmdPrev");
    EXPECT_EQ(tips.TxtTip()->Caption(), "Tip 10");
    EXPECT_EQ(State().Values().currentTip, 10);

    // The check box toggles on each press. From off, two presses end off, so OK stores 0 for
    // startup tips.
    Press(tips, "chkShowTips"); // on (the fixture starts with tips off), then off again
    EXPECT_EQ(tips.ChkShowTips()->Value(), 1);
    Press(tips, "chkShowTips");
    Press(tips, "cmdOK");
    EXPECT_FALSE(tips.IsLoaded());
    EXPECT_EQ(State().Values().startupTips, 0);

    // The Help menu's entry marks the window, and the next tick of the state timer shows it.
    m_toolbar->MenuCommand(10043);
    Desktop().RunFor(250);
    EXPECT_TRUE(tips.Visible());
    EXPECT_EQ(tips.TxtTip()->Caption(), "Tip 1");
}

TEST_F(UtilityWindows, WithoutTipsTheWindowSaysSoAndKeepsTheNumber)
{
    // With the tip file gone, both step buttons are disabled and the stored number stays at 7
    // instead of being reset.
    ASSERT_TRUE(m_session->Files().Kill("C:\\TARNWICK\\TWKTIP.TDF"));
    State().Values().currentTip = 7;
    {
        auto scope = AsServer();
        ShowTipOfTheDay(State());
    }
    TipODay& tips = TheTipODay(State());
    EXPECT_EQ(tips.TxtTip()->Caption(), "No tips are available (TWKTIP.TDF is missing or empty).");
    EXPECT_FALSE(tips.FindControl("cmdNext")->Enabled());
    EXPECT_FALSE(tips.FindControl("cmdPrev")->Enabled());
    EXPECT_EQ(State().Values().currentTip, 7);
}

class FreshInstallation : public UtilityWindows {
protected:
    // Turns on the fixture's startup-tips switch, so the tip window opens by itself once the timer
    // runs.
    FreshInstallation() { m_tipsAtStartup = true; }
};

TEST_F(FreshInstallation, StartUpShowsTheFirstTip)
{
    Desktop().RunFor(250);
    TipODay* tips = State().Tools().Object<TipODay>("TipODay");
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(tips->Visible());
    EXPECT_EQ(tips->TxtTip()->Caption(), "Tip 1");
    EXPECT_EQ(tips->ChkShowTips()->Value(), 1);
}

class OptionsDialog : public UtilityWindows {
protected:
    // Uses EXPECT rather than ASSERT because the helper returns a reference.
    Options& Open()
    {
        {
            auto scope = AsServer();
            m_toolbar->MenuCommand(10040);
        }
        auto* options = State().Tools().Object<Options>("Options");
        EXPECT_NE(options, nullptr);
        EXPECT_TRUE(options && options->Visible());
        return *options;
    }
};

TEST_F(OptionsDialog, OkSavesTheSwitchesTheIntervalAndTheTemplatesAtOnce)
{
    // The stored 10 seeds the text box. Each of the three check boxes is pressed only when off, so
    // all end on. Two spins up give 12.
    State().Values().autoSaveInterval = 10;
    Options& options = Open();
    EXPECT_EQ(options.HelpContextID(), 160);
    EXPECT_EQ(options.Box("txtAutoSave")->Text(), "10");
    for (const char* box : {"chkTooltips", "chkRestoreProject", "chkCloseProject"})
        if (options.Check(box)->Value() == 0)
            Press(options, box);
    auto* spin = options.Control<forms::SpinButton>("spnAutoSave");
    spin->SpinUp();
    spin->SpinUp();
    EXPECT_EQ(options.Box("txtAutoSave")->Text(), "12");
    Type(options, "tabMain", "Subroutine Header");
    EXPECT_EQ(options.HelpContextID(), 170);
    EXPECT_FALSE(options.ControlArray<forms::Control>("picPanel", 0)->Enabled());
    Type(options, "txtSubHeader", "a\r\nb");
    Press(options, "cmdOK");

    EXPECT_FALSE(options.IsLoaded());
    // Saved layout: first template, then CR, the pre-revision marker and CRLF, then the second
    // template, then CR, the post-revision marker and CRLF, then the third template. A template
    // line equal to a marker would split the file at the wrong place.
    EXPECT_EQ(File(CommFile), "a\r\nb\r%PreRevision%\r\n\r%PostRevision%\r\n");
    EXPECT_EQ(State().Store().Comments().subHeader, "a\r\nb");
    for (const char* setting : {"General\\ToolTips", "General\\RestoreLastProject", "General\\CloseProject"})
        EXPECT_EQ(Setting(setting), "1") << setting;
    EXPECT_EQ(Setting("General\\AutoSaveInterval"), "12");
    EXPECT_EQ(State().Values().autoSaveInterval, 12);

    // Empty templates make a file of the two markers alone.
    Options& again = Open();
    EXPECT_EQ(again.Box("txtSubHeader")->Text(), "a\r\nb");
    Type(again, "tabMain", "Subroutine Header");
    Type(again, "txtSubHeader", "");
    Press(again, "cmdOK");
    EXPECT_EQ(File(CommFile), "\r%PreRevision%\r\n\r%PostRevision%\r\n");
}

TEST_F(OptionsDialog, RefusedValuesAndAFailedWriteKeepTheDialogOpenWithNothingChanged)
{
    // Seeds a known file, store and tool-tip value, so the checks below can show that nothing
    // changed.
    ASSERT_TRUE(m_session->Files().WriteAllBytes(CommFile, "old\r%PreRevision%\r\n\r%PostRevision%\r\n"));
    State().Store().Comments() = server::CommentTemplates {"old", "", ""};
    State().Values().toolTips = 1;
    Options& options = Open();
    Press(options, "chkTooltips");

    // The spin button stays within 1 to 99; a typed 0 is refused.
    auto* spin = options.Control<forms::SpinButton>("spnAutoSave");
    // The spin button stops at 99 going up and at 1 going down. A typed 0 is refused only when OK
    // is pressed.
    Type(options, "txtAutoSave", "99");
    spin->SpinUp();
    EXPECT_EQ(options.Box("txtAutoSave")->Text(), "99");
    Type(options, "txtAutoSave", "1");
    spin->SpinDown();
    EXPECT_EQ(options.Box("txtAutoSave")->Text(), "1");
    Type(options, "txtAutoSave", "0");
    Press(options, "cmdOK");
    EXPECT_EQ(LastBox().text, "The automatic save interval must be a whole number of minutes from 1 to 99.");
    ASSERT_TRUE(options.IsLoaded());
    Type(options, "txtAutoSave", "5");

    Type(options, "tabMain", "Revision Comments");
    // The marker appears in lower case on its own line. The refusal moves the dialog to the
    // "Revision Comments" tab, index 1, where the bad text is.
    Type(options, "txtPostRev", "end\r\n%prerevision%");
    Type(options, "tabMain", "General");
    Press(options, "cmdOK");
    EXPECT_EQ(LastBox().text, "A template may not hold the line \"%prerevision%\": it separates the templates in "
                              "TWKCOMM.TDF. Change it on the \"Revision Comments\" tab.");
    ASSERT_TRUE(options.IsLoaded());
    EXPECT_EQ(options.TabMain()->Tab(), 1);
    Type(options, "txtPostRev", "end");

    {
        // With the file held, the write fails. The file, the store's template, the tool-tip value
        // and the interval all stay as they were, so nothing is applied unless the write succeeds.
        HeldFile held(m_session->Files(), CommFile);
        Press(options, "cmdOK");
        EXPECT_EQ(LastBox().style, 16u);
        EXPECT_NE(LastBox().text.find("C:\\TARNWICK\\TWKCOMM.TDF could not be written"), std::string::npos) << LastBox().text;
        ASSERT_TRUE(options.IsLoaded());
    }
    EXPECT_EQ(File(CommFile), "old\r%PreRevision%\r\n\r%PostRevision%\r\n");
    EXPECT_EQ(State().Store().Comments().postRevision, "");
    EXPECT_EQ(State().Values().toolTips, 1);
    EXPECT_NE(State().Values().autoSaveInterval, 5);

    // Cancel closes the dialog without writing and without touching the stored values.
    Press(options, "cmdCancel");
    EXPECT_FALSE(options.IsLoaded());
    EXPECT_EQ(File(CommFile), "old\r%PreRevision%\r\n\r%PostRevision%\r\n");
    EXPECT_EQ(State().Values().toolTips, 1);
}

TEST_F(UtilityWindows, AboutShowsTheVersionAndOkCloses)
{
    std::string version;
    // Runs while the About box is shown. It reads the version label, then presses the only button
    // so that the menu command returns.
    Desktop().ScheduleWhen(User().WindowAppears("About Tarnwick"), [&] {
        forms::Form* about = State().FormsProgram().FormFromWindow(Desktop().FindWindow(nullptr, "About Tarnwick"));
        ASSERT_NE(about, nullptr);
        EXPECT_FALSE(about->ControlBox());
        version = about->Control<forms::Label>("lblVersion")->Caption();
        Press(*about, "Command1");
    });
    {
        auto scope = AsServer();
        m_toolbar->MenuCommand(10044);
    }
    EXPECT_EQ(version, "Tarnwick Version 1.0.0");
    EXPECT_EQ(Desktop().FindWindow(nullptr, "About Tarnwick"), 0u);
}

} // namespace
