// The two designer windows: the filter list in step with the Filters text, the key filters, the
// settings check's message and focus, Enter in Filters, the Paste button's state, cancelled
// dialogs, and the Message Box Designer's editing rules.
#include "platform/forms/Button.h"
#include "platform/forms/CheckOption.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/TabStrip.h"
#include "platform/forms/TextBox.h"
#include "platform/shell/Shell.h"
#include "platform/win/Desktop.h"
#include "server/core/ServerState.h"
#include "server/generators/CMDialogFrm.h"
#include "server/generators/CodeText.h"
#include "server/generators/frmMsgBox.h"
#include "tests/server/core/ServerFixture.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace server::generators;

// This is the base fixture for both designers. It holds a simulated machine and a server state
// built on the machine's environment, with an executable path and its folder.
struct Designers : ::testing::Test {
    servertest::Machine machine;
    server::ServerState state {machine.Environment(), {"C:\\TARNWICK\\TARNWICK.EXE", "C:\\TARNWICK"}};

    // Points the state's thread handle at the machine's IDE thread before any form is built on the
    // state.
    Designers() { state.Handles().thread = machine.ideThread; }

    // Returns every message box the desktop's shell has shown. The tests read back() for the box
    // just shown.
    const std::vector<shell::BoxRecord>& Boxes() { return shell::Shell::Of(machine.desktop).Boxes(); }
    static forms::Control* Find(forms::Form& form, std::string_view fullName)
    {
        return form.FindControlByFullName(fullName);
    }
    static forms::CheckBox* Check(forms::Form& form, std::string_view fullName)
    {
        // dynamic_cast yields null when the control found is not a check box.
        return dynamic_cast<forms::CheckBox*>(form.FindControlByFullName(fullName));
    }
    // What a typed key leaves of keyAscii after the box's KeyPress handler.
    static bool Accepts(forms::Control& box, int key)
    {
        // Works on a copy of the key. The key counts as accepted unless the handler set it to 0,
        // and a box with no KeyPress handler accepts every key.
        int k = key;
        if (box.KeyPress)
            box.KeyPress(k);
        return k != 0;
    }
};

struct CommonDialogDesigner : Designers {
    // The form is a member, so it is built after the base constructor has set the thread handle.
    CMDialogFrm form {state};
    CommonDialogDesigner()
    {
        // Moves to tab 0, the Open tab. The (n) suffix of a control name picks a tab's copy of a
        // box: Open is 0, Save 1, Color 2, Font 3 and Print 4.
        form.Show();
        form.TabMain()->SetTab(0);
    }
    ~CommonDialogDesigner() override
    {
        // A test may unload the form itself, so the destructor unloads it only if it is still
        // loaded.
        if (form.IsLoaded())
            form.Unload();
    }
    forms::TextBox* Filters() { return dynamic_cast<forms::TextBox*>(Find(form, "Filters(0)")); }
};

TEST_F(CommonDialogDesigner, LoadsItsListsAndOpensOnTheFontTab)
{
    // A second form is used so the tab it opens on can be seen, because the fixture's form has
    // already been moved to tab 0.
    CMDialogFrm fresh {state};
    fresh.Show();
    // A new form opens on tab 3, the Font tab, and only that tab's panel is enabled.
    EXPECT_EQ(fresh.TabMain()->Tab(), 3);
    EXPECT_EQ(fresh.HelpNumber(), 40);
    EXPECT_TRUE(Find(fresh, "picPanel(3)")->Enabled());
    EXPECT_FALSE(Find(fresh, "picPanel(0)")->Enabled());
    // These are the entry counts of each list. lstFilters has 13 entries, which is why the first
    // filter added by Enter becomes chkFilters(14).
    const std::pair<std::string_view, int> lists[] = {{"lstOpenDlg", 14}, {"lstFilters", 13},
        {"lstSaveDlg", 11}, {"lstFiltersSav", 13}, {"lstPrintDlg", 16}, {"lstFontDlg", 11}};
    for (const auto& [name, count] : lists)
        EXPECT_EQ(fresh.Control<forms::ListBox>(name)->ListCount(), count) << name;
    auto* help = fresh.ControlArray<forms::ComboBox>("HelpCommand", 2);
    ASSERT_EQ(help->ListCount(), 12);
    EXPECT_EQ(help->Text(), "cdlHelpCommandHelp");
    // The first item carries 9, the help code that DialogCode writes as cdlHelpCommandHelp.
    EXPECT_EQ(help->ItemData(0), 9);
    EXPECT_EQ(fresh.Control<forms::ComboBox>("cboColor")->List(5), "vbRed");
    fresh.Unload();
}

// After any sequence of checks, unchecks and typing, the checked entries are exactly the whole
// filters of the text.
TEST_F(CommonDialogDesigner, FilterListStaysInStepWithTheText)
{
    const std::vector<std::string_view>& captions = StandardFilters();
    const std::string_view typed[] = {"My Text Files (*.TXT)|*.TXT|", "Foo|*.foo|", "All Files (*.*)|*.*|",
        "x", "|", "Help Files (*.HLP)|*.HLP|"};
    std::mt19937 random(7);
    for (int step = 0; step < 150; ++step) {
        std::string before = Filters()->Text();
        // The check array counts from 1 while captions counts from 0, hence the + 1 here and the j
        // - 1 below.
        size_t k = random() % captions.size() + 1;
        // Half of the steps toggle a check. A quarter append typed text, and a quarter cut the
        // text to a random prefix or clear it.
        switch (random() % 4) {
        case 0:
        case 1: {
            forms::CheckBox* check = Check(form, "chkFilters(" + std::to_string(k) + ")");
            check->SetValue(check->Value() == 1 ? 0 : 1);
            break;
        }
        case 2:
            Filters()->SetText(before + std::string(typed[random() % std::size(typed)]));
            break;
        default:
            Filters()->SetText(
                random() % 3 == 0 ? std::string() : before.substr(0, random() % (before.size() + 1)));
            break;
        }
        // After every step, each check must be on exactly when its caption is a whole filter of
        // the text, whatever produced that text.
        std::string text = Filters()->Text();
        for (size_t j = 1; j <= captions.size(); ++j)
            EXPECT_EQ(Check(form, "chkFilters(" + std::to_string(j) + ")")->Value() == 1,
                HasWholeFilter(text, captions[j - 1]))
                << "entry " << j << " with \"" << text << "\"";
    }
    // Starting from empty, checking, unchecking and checking again must leave one copy, not two.
    // Entry 1 is the All Files filter.
    Filters()->SetText("");
    Check(form, "chkFilters(1)")->SetValue(1);
    Check(form, "chkFilters(1)")->SetValue(0);
    Check(form, "chkFilters(1)")->SetValue(1);
    EXPECT_EQ(Filters()->Text(), "All Files (*.*)|*.*|");
}

TEST_F(CommonDialogDesigner, EnterInFiltersAddsAWholeFilterOrRefusesTheText)
{
    // Without its closing "|" the text is not a whole filter, so Enter is refused with a message
    // box. The box's answer is queued before the key.
    Filters()->SetText("Foo|*.foo");
    machine.desktop.QueueMessageBoxAnswer(win::IDOK);
    int enter = 13;
    Filters()->KeyPress(enter);
    // The handler zeroes the key, so Enter never reaches the box, and the focus stays in Filters.
    EXPECT_EQ(enter, 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().text, "Filter syntax is incorrect! Use: \r\n\r\nFilter Name|*.ext[,*.ext]|");
    EXPECT_EQ(Boxes().back().caption, "Common Dialog Designer");
    EXPECT_TRUE(Filters()->HasFocus());
    // "|" and "Foo|" are refused the same way with one box each, which brings the count to 3. No
    // list entry is added.
    for (std::string_view refused : {"|", "Foo|"}) {
        Filters()->SetText(std::string(refused));
        machine.desktop.QueueMessageBoxAnswer(win::IDOK);
        enter = 13;
        Filters()->KeyPress(enter);
    }
    EXPECT_EQ(Boxes().size(), 3u);
    EXPECT_EQ(form.Control<forms::ListBox>("lstFilters")->ListCount(), 13);

    // A whole filter is accepted with no box. The text is cleared, and a new unchecked 14th check
    // takes the caption and the focus.
    Filters()->SetText("Foo|*.foo|");
    enter = 13;
    Filters()->KeyPress(enter);
    EXPECT_EQ(Boxes().size(), 3u);
    EXPECT_EQ(Filters()->Text(), "");
    forms::CheckBox* added = Check(form, "chkFilters(14)");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->Caption(), "Foo|*.foo|");
    EXPECT_EQ(added->Value(), 0);
    EXPECT_TRUE(added->HasFocus());
    // Checking the new entry writes its caption back into the now empty text.
    added->SetValue(1);
    EXPECT_EQ(Filters()->Text(), "Foo|*.foo|");
}

TEST_F(CommonDialogDesigner, KeyFilters)
{
    struct Row {
        std::string_view box;
        int key;
        bool accepted;
    };
    // Key 8 is backspace, which the number boxes take. FileName boxes refuse wildcards, quotes,
    // bars, angle brackets and "/", but take "\\".
    const Row rows[] = {
        {"MaxFileSize(0)", '7', true},
        {"MaxFileSize(0)", 'a', false},
        {"MaxFileSize(0)", 8, true},
        {"FilterIndex(1)", '.', false},
        {"HelpContext(3)", '9', true},
        {"HelpContext(3)", '-', false},
        {"FontColor", 'x', false},
        {"FontSize1", '.', true}, // 8.25, 9.75
        {"FontSize1", 'x', false},
        {"SizeMin", '5', true},
        {"SizeMax", ' ', false},
        {"FromPage", '1', true},
        {"ToPage", 'e', false},
        {"MinPage", '0', true},
        {"MaxPage", '+', false},
        {"Copies", '3', true},
        {"cboColor", 'v', false},
        {"cboColor", '4', true},
        {"FileName(0)", 'a', true},
        {"FileName(0)", '.', true},
        {"FileName(1)", '*', false},
        {"FileName(0)", '"', false},
        {"FileName(0)", '|', false},
        {"FileName(0)", '<', false},
        {"FileName(0)", '/', false},
        {"FileName(0)", '\\', true},
        {"Filters(0)", 'a', true},
        {"DialogTitle(0)", '"', true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Accepts(*Find(form, row.box), row.key), row.accepted) << row.box << " key " << row.key;
    // The default extension takes only "." first, and then what a file name takes.
    auto* ext = dynamic_cast<forms::TextBox*>(Find(form, "DefaultExt(0)"));
    EXPECT_FALSE(Accepts(*ext, 'b'));
    EXPECT_TRUE(Accepts(*ext, '.'));
    // Once "." is typed and the caret is after it, letters pass and "?" is refused, as in a file
    // name.
    ext->SetText(".");
    ext->SetSelStart(1);
    EXPECT_TRUE(Accepts(*ext, 'b'));
    EXPECT_FALSE(Accepts(*ext, '?'));
    // A font size takes one decimal point.
    auto* size = dynamic_cast<forms::TextBox*>(Find(form, "FontSize1"));
    // "9." already holds a point, so a second point is refused while digits still pass.
    size->SetText("9.");
    EXPECT_FALSE(Accepts(*size, '.'));
    EXPECT_TRUE(Accepts(*size, '7'));
}

TEST_F(CommonDialogDesigner, AFailedRuleShowsItsMessageAndMovesTheFocus)
{
    // "0" is below the Max Name Length range of 1 to 32,767.
    dynamic_cast<forms::TextBox*>(Find(form, "MaxFileSize(0)"))->SetText("0");
    machine.desktop.QueueMessageBoxAnswer(win::IDOK);
    // A return of 0 means a fault was shown. The box uses style 48, the exclamation icon, and the
    // focus moves to the box at fault.
    EXPECT_EQ(form.ValidDialogSettings(), 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().text, "'Max Name Length' entry should be between 1 and 32,767.");
    EXPECT_EQ(Boxes().back().style, 48u);
    EXPECT_TRUE(Find(form, "MaxFileSize(0)")->HasFocus());

    // The Font tab's size outside the limits becomes the minimum, in the box too.
    form.TabMain()->SetTab(3);
    Check(form, "FlagLimitSize")->SetValue(1);
    EXPECT_TRUE(Find(form, "SizeMin")->Enabled());
    Find(form, "FontSize1")->SetText("100");
    // A return of -1 means the settings pass. Only the shown Font tab is checked, so the Open
    // tab's "0" set above no longer fails. Resetting the size to the minimum shows no box.
    EXPECT_EQ(form.ValidDialogSettings(), -1);
    EXPECT_EQ(Find(form, "FontSize1")->Text(), "8");
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(CommonDialogDesigner, HelpCommandEnablesItsBoxes)
{
    // HelpCommand(1) belongs to the Save tab. The key command enables the key box and disables the
    // context box.
    auto* command = form.ControlArray<forms::ComboBox>("HelpCommand", 1);
    command->SetText("cdlHelpKey");
    EXPECT_TRUE(Find(form, "HelpKey(1)")->Enabled());
    EXPECT_FALSE(Find(form, "HelpContext(1)")->Enabled());
    // An enabled box takes system colour 0x80000005 and a disabled box takes 0x8000000F.
    EXPECT_EQ(Find(form, "HelpKey(1)")->BackColor(), 0x80000005u);
    // cdlHelpSetContents uses a context, as the help lines in DialogCodeTest show, so the context
    // box is enabled and the key box is greyed.
    command->SetText("cdlHelpSetContents");
    EXPECT_FALSE(Find(form, "HelpKey(1)")->Enabled());
    EXPECT_EQ(Find(form, "HelpKey(1)")->BackColor(), 0x8000000Fu);
    EXPECT_TRUE(Find(form, "HelpContext(1)")->Enabled());
}

TEST_F(CommonDialogDesigner, PasteIsOfferedOnlyForAShownCodeWindowInDesignMode)
{
    // Form_Paint recomputes whether the Paste button is enabled, so every probe paints first.
    auto paste = [&] {
        form.Form_Paint();
        return Find(form, "cmdCopyVB")->Enabled();
    };
    EXPECT_FALSE(paste());
    // A window of class VBCodeWin with a "(Code)" title counts as a shown code window.
    win::HWND code = machine.MakeWindow("VBCodeWin", "modAddress (Code)");
    EXPECT_TRUE(paste());
    // An ideMode of 2 turns the button off. Back at 1, a minimised code window no longer counts.
    state.ideMode = 2;
    EXPECT_FALSE(paste());
    state.ideMode = 1;
    machine.desktop.ShowWindow(code, win::SW_MINIMIZE);
    EXPECT_FALSE(paste());
}

TEST_F(CommonDialogDesigner, CancelledDialogsKeepTheTexts)
{
    // Tab 2 is the Color tab, and checking RGB init enables Select Color.
    form.TabMain()->SetTab(2);
    Check(form, "FlagRGBInit")->SetValue(1);
    ASSERT_TRUE(Find(form, "cmdSelectColor")->Enabled());
    Find(form, "cboColor")->SetText("vbRed");
    Find(form, "cmdSelectColor")->Press();
    EXPECT_EQ(Find(form, "cboColor")->Text(), "vbRed");

    form.TabMain()->SetTab(0);
    Find(form, "HelpFile(0)")->SetText("OLD.HLP");
    // An answer of true with no name leaves the old help file. The later answer of false with a
    // path replaces it.
    machine.desktop.QueueFileDialogAnswer({true, ""});
    Find(form, "HelpFileBrowseBtn(0)")->Press();
    EXPECT_EQ(Find(form, "HelpFile(0)")->Text(), "OLD.HLP");
    // The dialog takes only a help file the drives have.
    shell::Shell::Of(machine.desktop).SetFileSystem(&machine.files);
    ASSERT_TRUE(machine.files.WriteAllBytes("C:\\TARNWICK\\NEW.HLP", ""));
    machine.desktop.QueueFileDialogAnswer({false, "C:\\TARNWICK\\NEW.HLP"});
    Find(form, "HelpFileBrowseBtn(0)")->Press();
    EXPECT_EQ(Find(form, "HelpFile(0)")->Text(), "C:\\TARNWICK\\NEW.HLP");
}

struct MessageBoxDesigner : Designers {
    frmMsgBox form {state};
    // The form is built on the base state once the thread handle is set, and it is shown at
    // construction.
    MessageBoxDesigner() { form.Show(); }
    ~MessageBoxDesigner() override
    {
        if (form.IsLoaded())
            form.Unload();
    }
    forms::OptionButton* Option(std::string_view fullName)
    {
        return dynamic_cast<forms::OptionButton*>(Find(form, fullName));
    }
};

TEST_F(MessageBoxDesigner, EditingRules)
{
    auto* defaults = form.Control<forms::ComboBox>("cboDefault");
    // cboDefault lists one entry per button of the chosen set, so three buttons give three
    // entries, with Button 1 selected.
    EXPECT_EQ(defaults->ListCount(), 1);
    form.Control<forms::ComboBox>("cboButton")->SetText("Abort-Retry-Ignore");
    EXPECT_EQ(defaults->ListCount(), 3);
    EXPECT_EQ(defaults->Text(), "Button 1");

    // Picking icon 3 while the second modality option is set forces modality back to option 0.
    // Option 1 stays disabled until another icon, here icon 0, is picked.
    Option("optModality(1)")->SetValue(true);
    Option("optIcon(3)")->SetValue(true);
    EXPECT_TRUE(Option("optModality(0)")->Value());
    EXPECT_FALSE(Option("optModality(1)")->Enabled());
    // Clicking a picture selects the icon option with the same number.
    Find(form, "Image4")->Click();
    EXPECT_TRUE(Option("optIcon(4)")->Value());
    Option("optIcon(0)")->SetValue(true);
    EXPECT_TRUE(Option("optModality(1)")->Enabled());

    Check(form, "chkFunction")->SetValue(1);
    ASSERT_TRUE(Find(form, "chkCase")->Enabled());
    Check(form, "chkCase")->SetValue(1);
    // Unchecking chkFunction both clears and disables chkCase.
    Check(form, "chkFunction")->SetValue(0);
    EXPECT_EQ(Check(form, "chkCase")->Value(), 0);
    EXPECT_FALSE(Find(form, "chkCase")->Enabled());

    // The context ID box takes digits only.
    EXPECT_FALSE(Accepts(*Find(form, "txtContextID"), 'a'));
    EXPECT_TRUE(Accepts(*Find(form, "txtContextID"), '4'));
}

TEST_F(MessageBoxDesigner, TestShowsTheBoxAsDesigned)
{
    // The shown box turns CR LF into a lone LF. Icon option 2 gives style 32, the question icon,
    // which matches the vbQuestion written below.
    Find(form, "txtMessage")->SetText("one\r\ntwo");
    Option("optIcon(2)")->SetValue(true);
    machine.desktop.QueueMessageBoxAnswer(win::IDOK);
    Find(form, "cmdTest")->Press();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes().back().text, "one\ntwo");
    EXPECT_EQ(Boxes().back().style, 32u);

    // A help file without a context ID is refused with a plain style-0 box captioned with the
    // designer's name.
    Find(form, "txtHelpFileName")->SetText("  A.HLP ");
    machine.desktop.QueueMessageBoxAnswer(win::IDOK);
    Find(form, "cmdTest")->Press();
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes().back().text, "Please provide a valid Help File and Context ID.");
    EXPECT_EQ(Boxes().back().style, 0u);
    EXPECT_EQ(Boxes().back().caption, "Message Box Designer");

    Find(form, "txtContextID")->SetText("12");
    Find(form, "txtTitle")->SetText("Hi");
    // The code trims the help file, writes the message with Chr$(10) breaks, and joins the
    // arguments with commas and no blanks.
    EXPECT_EQ(form.BuildCode(),
        "MsgBox \"one\" + Chr$(10) + \"two\",vbOKOnly + vbQuestion + vbDefaultButton1 + "
        "vbApplicationModal,\"Hi\",\"A.HLP\",12");
}

TEST_F(MessageBoxDesigner, AnOlderSystemShowsTheOlderIcons)
{
    auto picture = [&](frmMsgBox& f, int k) {
        return f.Control<forms::Image>("Image" + std::to_string(k))->GetPicture();
    };
    // On the machine's default version, images 1 and 5 differ.
    ASSERT_TRUE(picture(form, 1));
    EXPECT_NE(picture(form, 1), picture(form, 5));
    // Only the major and minor versions are set. At 3.51, images k and k + 4 share a picture for k
    // from 1 to 4.
    win::OSVERSIONINFO older;
    older.dwMajorVersion = 3;
    older.dwMinorVersion = 51;
    machine.desktop.SetVersion(older);
    // A new form is built after the version change, because the fixture's form was built before
    // it.
    frmMsgBox old {state};
    old.Show();
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(picture(old, k), picture(old, k + 4)) << k;
    old.Unload();
}

TEST_F(MessageBoxDesigner, CancelledBrowseKeepsTheHelpFile)
{
    Find(form, "txtHelpFileName")->SetText("OLD.HLP");
    // The answer of true with an empty name keeps the typed help file.
    machine.desktop.QueueFileDialogAnswer({true, ""});
    Find(form, "cmdBrowse")->Press();
    EXPECT_EQ(Find(form, "txtHelpFileName")->Text(), "OLD.HLP");
}

} // namespace
