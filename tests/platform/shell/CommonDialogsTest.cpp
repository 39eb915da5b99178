// The common dialogs: answered by a person with the mouse and the keyboard, or by the scripted
// user's queued answers typed and clicked into their fields; each checks what it is given.
#include "platform/shell/CommonDialogs.h"

#include "platform/shell/MessageBox.h"

#include "ShellFixture.h"

using namespace shell;
using namespace win;

namespace {

using CommonDialogsTest = ShellFixture;

// Fills only the parts that were given, so one helper serves the colour, font and print dialogs. A
// part left unset stays empty, which the wrong-answer cases use to check that a dialog is
// cancelled.
DialogAnswer Answer(std::optional<gfx::Color> color, std::optional<gfx::FontSpec> font = {}, std::optional<PrintChoice> print = {})
{
    DialogAnswer answer;
    answer.color = color;
    answer.font = font;
    answer.print = print;
    return answer;
}

DialogAnswer Cancelled()
{
    DialogAnswer answer;
    answer.cancelled = true;
    return answer;
}

// Relative answers are resolved against initialDir, and "txt" is added to a name with no
// extension: "readme" becomes C:\\DOCS\\readme.txt. The tests rely on README.TXT existing in that
// folder. The filter lists each description and its pattern, separated by '|'.
OpenFileName OpenSettings(HWND owner, uint32_t flags)
{
    OpenFileName ofn;
    ofn.owner = owner;
    ofn.title = "Select Document File";
    ofn.filter = "Document Files(*.TXT; *.WRI; *.DOC)|*.TXT;*.WRI;*.DOC|All Documents(*.*)|*.*|";
    ofn.initialDir = "C:\\DOCS";
    ofn.defaultExt = "txt";
    ofn.flags = flags;
    return ofn;
}

TEST_F(CommonDialogsTest, OpenAnsweredWithANameReturnsTheFullPath)
{
    struct Case {
        std::string answer;
        std::string path;
        std::string title;
    };
    // Each case shows one way the path is resolved: an existing name joined to the folder, a bare
    // name given the default extension, and an absolute path kept as it is. The title is always
    // the last part of the path.
    const std::vector<Case> cases {
        {"README.TXT", "C:\\DOCS\\README.TXT", "README.TXT"},
        {"readme", "C:\\DOCS\\readme.txt", "readme.txt"}, // the default extension is added
        {"C:\\TOOLS\\CALC.EXE", "C:\\TOOLS\\CALC.EXE", "CALC.EXE"},
    };
    for (const Case& c : cases) {
        OpenFileName ofn = OpenSettings(owner, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
        // The queued choice is used up by the next file dialog that is shown.
        desktop.User().ChooseFile(c.answer);
        ASSERT_TRUE(GetOpenFileName(desktop, ofn)) << c.answer;
        EXPECT_EQ(ofn.fileName, c.path);
        EXPECT_EQ(ofn.fileTitle, c.title);
    }
    EXPECT_TRUE(shell.Boxes().empty());
    // The dialog is modal, and closing it must enable its owner again.
    EXPECT_TRUE(desktop.IsWindowEnabled(owner));
}

TEST_F(CommonDialogsTest, CancelAndNothingQueuedLeaveTheSettingsAlone)
{
    // No flags are set, so neither existence check runs.
    OpenFileName ofn = OpenSettings(owner, 0);
    ofn.fileName = "START.TXT";
    desktop.User().CancelFileDialog();
    EXPECT_FALSE(GetOpenFileName(desktop, ofn));
    // Cancel returns false and leaves fileName as the caller set it; an answered cancel is not
    // reported.
    EXPECT_EQ(ofn.fileName, "START.TXT");
    EXPECT_TRUE(shell.Reports().empty());

    // With nothing queued the dialog cannot be answered. It returns false and records a report
    // that names the dialog's title.
    EXPECT_FALSE(GetSaveFileName(desktop, ofn));
    ASSERT_EQ(shell.Reports().size(), 1u);
    EXPECT_EQ(shell.Reports()[0], "unanswered dialog: Select Document File");
}

TEST_F(CommonDialogsTest, DialogIsAModalSystemDialogWhileItShows)
{
    std::string className;
    bool ownerEnabled = true;
    // The dialog is given no title, and the hook waits for "Open", which is the title it shows in
    // that case. The hook runs while the dialog is up, so it can see the owner disabled, and then
    // it ends the dialog with its own Cancel button.
    WhenShown("Open", [&](HWND dialog) {
        className = desktop.GetClassName(dialog);
        ownerEnabled = desktop.IsWindowEnabled(owner);
        desktop.User().Click(desktop.FindWindowEx(dialog, 0, "Button", "Cancel"));
    });
    OpenFileName ofn;
    ofn.owner = owner;
    EXPECT_FALSE(GetOpenFileName(desktop, ofn));
    // The class name of the system dialog.
    EXPECT_EQ(className, "#32770");
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(shell.Reports().empty()) << "the click answered it";
}

TEST_F(CommonDialogsTest, MissingFileIsRefusedAndTheNextAnswerTaken)
{
    OpenFileName ofn = OpenSettings(owner, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
    // The first two answers fail the two checks; each refusal raises a box, which the two queued
    // IDOKs close. The third answer is accepted.
    desktop.User().ChooseFile("MISSING.TXT");
    desktop.User().ChooseFile("C:\\NOWHERE\\A.TXT");
    desktop.User().ChooseFile("README.TXT");
    desktop.QueueMessageBoxAnswer(IDOK);
    desktop.QueueMessageBoxAnswer(IDOK);
    ASSERT_TRUE(GetOpenFileName(desktop, ofn));
    EXPECT_EQ(ofn.fileName, "C:\\DOCS\\README.TXT");
    ASSERT_EQ(shell.Boxes().size(), 2u);
    EXPECT_EQ(shell.Boxes()[0].caption, "Select Document File");
    EXPECT_NE(shell.Boxes()[0].text.find("File not found"), std::string::npos);
    EXPECT_NE(shell.Boxes()[1].text.find("Path does not exist"), std::string::npos);
    // Both boxes have the same owner, and by the test's message that owner is the dialog and not
    // the application's window.
    EXPECT_EQ(shell.Boxes()[0].owner, shell.Boxes()[1].owner) << "owned by the dialog";
}

TEST_F(CommonDialogsTest, SaveAsksBeforeReplacingAFile)
{
    struct Case {
        int answer;
        bool saved;
    };
    // Each pass uses one file choice and one box answer. Yes saves. With No and no further name
    // queued, the call returns false.
    for (Case c : {Case {IDYES, true}, Case {IDNO, false}}) {
        OpenFileName ofn = OpenSettings(owner, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
        desktop.User().ChooseFile("README.TXT");
        desktop.QueueMessageBoxAnswer(c.answer);
        EXPECT_EQ(GetSaveFileName(desktop, ofn), c.saved) << ButtonName(c.answer);
        EXPECT_NE(shell.Boxes().back().text.find("already exists"), std::string::npos);
    }
    OpenFileName fresh = OpenSettings(owner, OFN_OVERWRITEPROMPT);
    desktop.User().ChooseFile("NEW");
    size_t boxes = shell.Boxes().size();
    ASSERT_TRUE(GetSaveFileName(desktop, fresh));
    // NEW does not exist once "txt" is added, so no overwrite question is asked.
    EXPECT_EQ(fresh.fileName, "C:\\DOCS\\NEW.txt");
    EXPECT_EQ(shell.Boxes().size(), boxes) << "a new file needs no question";
}

TEST_F(CommonDialogsTest, ColourFontAndPrintTakeTheQueuedAnswerThroughTheirFields)
{
    ChooseColorInfo color;
    color.owner = owner;
    color.color = gfx::RGB(1, 2, 3);
    // CC_RGBINIT makes the dialog start from color.color.
    color.flags = CC_RGBINIT;
    // A basic colour is clicked, any other typed into Red, Green and Blue.
    for (gfx::Color wanted : {gfx::RGB(255, 0, 0), gfx::RGB(12, 34, 56)}) {
        shell.QueueDialogAnswer(Answer(wanted));
        ASSERT_TRUE(ChooseColor(desktop, color));
        EXPECT_EQ(color.color, wanted);
    }
    // An empty answer presses OK without any change, so the colour stays the one from the last
    // pass.
    shell.QueueDialogAnswer({});
    ASSERT_TRUE(ChooseColor(desktop, color)) << "OK with what it started with";
    EXPECT_EQ(color.color, gfx::RGB(12, 34, 56));
    shell.QueueDialogAnswer(Cancelled());
    EXPECT_FALSE(ChooseColor(desktop, color));

    ChooseFontInfo font;
    font.flags = CF_SCREENFONTS | CF_EFFECTS | CF_LIMITSIZE;
    font.sizeMin = 8;
    font.sizeMax = 72;
    // The face name is lowercase on purpose; the check at 404 expects the spelling the list uses.
    gfx::FontSpec wanted {"times new roman", 14, true, true, true};
    shell.QueueDialogAnswer(Answer(std::nullopt, wanted));
    ASSERT_TRUE(ChooseFont(desktop, font));
    EXPECT_EQ(font.font.name, "Times New Roman") << "the face as the list spells it";
    EXPECT_TRUE(font.font.bold && font.font.italic && font.font.underline);
    EXPECT_EQ(font.font.size, 14);

    PrintDlgInfo print;
    print.minPage = 1;
    print.maxPage = 9;
    // The choice gives pages 2 to 9 and 3 copies, within the page limits set above. Choosing a
    // page range sets PD_PAGENUMS.
    shell.QueueDialogAnswer(Answer(std::nullopt, std::nullopt, PrintChoice {2, 9, 3, true}));
    ASSERT_TRUE(PrintDlg(desktop, print));
    EXPECT_EQ(print.copies, 3);
    EXPECT_TRUE(print.flags & PD_PAGENUMS);
    EXPECT_EQ(print.fromPage, 2);
    EXPECT_EQ(print.toPage, 9);

    EXPECT_TRUE(shell.Reports().empty());
    // The queue is empty now, so this dialog goes unanswered.
    EXPECT_FALSE(PrintDlg(desktop, print));
    EXPECT_EQ(shell.Reports().back(), "unanswered dialog: Print");
    PrintDlgInfo defaults;
    // PD_RETURNDEFAULT returns the default printer without showing anything, so it needs no queued
    // answer and makes no report.
    defaults.flags = PD_RETURNDEFAULT;
    EXPECT_TRUE(PrintDlg(desktop, defaults)) << "the default printer needs no dialog";
    EXPECT_EQ(defaults.printerName, DefaultPrinterName);
}

// What a dialog refuses keeps it open with a message box, as it does for a person; what it was
// not answered with after that cancels it. An answer for another kind of dialog cancels it too.
TEST_F(CommonDialogsTest, RefusedValuesKeepTheDialogOpenAndWrongAnswersCancel)
{
    struct Case {
        const char* name;
        std::function<bool()> show;
        DialogAnswer answer;
        std::string box;    // the refusal, or empty
        std::string report; // the last report
    };
    ChooseFontInfo font;
    font.flags = CF_SCREENFONTS | CF_LIMITSIZE;
    font.sizeMin = 8;
    font.sizeMax = 72;
    PrintDlgInfo print;
    print.minPage = 1;
    print.maxPage = 9;
    ChooseColorInfo color;
    OpenFileName open = OpenSettings(owner, OFN_FILEMUSTEXIST);
    // Each case pairs a dialog with one answer. The first two answers break the dialog's own
    // limits (size 100 over 72; page 20 over 9), are refused with a box, and then leave the dialog
    // unanswered. The last two answers are meant for another kind of dialog and cancel it with no
    // box; the report names the kind of answer.
    const Case cases[] = {
        {"a size over the limit", [&] { return ChooseFont(desktop, font); }, Answer(std::nullopt, gfx::FontSpec {"Arial", 100}),
            "Size must be between 8 and 72 points.", "unanswered dialog: Font"},
        {"pages beyond the document", [&] { return PrintDlg(desktop, print); },
            Answer(std::nullopt, std::nullopt, PrintChoice {2, 20, 1, true}),
            "This value is not within the page range.\r\nEnter a number between 1 and 9.", "unanswered dialog: Print"},
        {"a font for a colour dialog", [&] { return ChooseColor(desktop, color); }, Answer(std::nullopt, gfx::FontSpec {"Arial", 10}),
            "", "unanswered dialog: Color (dialog-font does not answer it; cancelled)"},
        {"a colour for an open dialog", [&] { return GetOpenFileName(desktop, open); }, Answer(gfx::RGB(1, 2, 3)), "",
            "unanswered dialog: Select Document File (dialog-color does not answer it; cancelled)"},
    };
    for (const Case& c : cases) {
        // The box count is taken before each case, so only a box raised by this case is checked.
        size_t boxes = shell.Boxes().size();
        shell.QueueDialogAnswer(c.answer);
        EXPECT_FALSE(c.show()) << c.name;
        ASSERT_FALSE(shell.Reports().empty()) << c.name;
        EXPECT_EQ(shell.Reports().back(), c.report) << c.name;
        if (c.box.empty()) {
            EXPECT_EQ(shell.Boxes().size(), boxes) << c.name;
        } else {
            ASSERT_EQ(shell.Boxes().size(), boxes + 1) << c.name;
            EXPECT_EQ(shell.Boxes().back().text, c.box) << c.name;
        }
    }
}

// A person answers each dialog with the mouse and the keyboard alone.
TEST_F(CommonDialogsTest, APersonAnswersTheDialogsWithMouseAndKeyboard)
{
    // Colour: a click on the second basic colour, then on OK.
    ChooseColorInfo color;
    color.owner = owner;
    WhenShown("Color", [&](HWND dialog) {
        // Clicks directly on the dialog's client area; the expected colour below is the one the
        // second basic swatch holds.
        desktop.User().Click(dialog, Point {8 + 26 + 5, 24 + 5});
        desktop.User().Click(desktop.GetDlgItem(dialog, IDOK));
    });
    ASSERT_TRUE(ChooseColor(desktop, color));
    EXPECT_EQ(color.color, gfx::RGB(255, 255, 128));

    // Font: the face typed, Tab on to the style list and Down twice for Bold, Enter.
    ChooseFontInfo font;
    WhenShown("Font", [&](HWND) {
        // An ASSERT inside the lambda returns only from the lambda, but it still marks the test as
        // failed.
        ASSERT_TRUE(desktop.User().TypeKeys("Courier New{TAB}{TAB}{HOME}{DOWN}{DOWN}{ENTER}"));
    });
    ASSERT_TRUE(ChooseFont(desktop, font));
    EXPECT_EQ(font.font.name, "Courier New");
    EXPECT_TRUE(font.font.bold);
    EXPECT_FALSE(font.font.italic);

    // Print: Tab from the first field to the copies, typed over; Escape would cancel, Enter prints.
    PrintDlgInfo print;
    WhenShown("Print", [&](HWND dialog) {
        desktop.User().Click(desktop.GetDlgItem(dialog, 1154));
        ASSERT_TRUE(desktop.User().TypeKeys("4{ENTER}"));
    });
    ASSERT_TRUE(PrintDlg(desktop, print));
    EXPECT_EQ(print.copies, 4);

    // Open: a double-click on the file in the list.
    OpenFileName open = OpenSettings(owner, OFN_FILEMUSTEXIST);
    WhenShown("Select Document File", [&](HWND dialog) {
        HWND list = desktop.GetDlgItem(dialog, 1120);
        desktop.User().DoubleClick(list, Point {20, 2 + 16 + 8}); // below "[..]"
    });
    ASSERT_TRUE(GetOpenFileName(desktop, open));
    EXPECT_EQ(open.fileName, "C:\\DOCS\\README.TXT");

    // Save: the name typed, Enter; the file exists, so the dialog asks, and No keeps it open for
    // a name of its own.
    OpenFileName save = OpenSettings(owner, OFN_OVERWRITEPROMPT);
    size_t boxes = shell.Boxes().size();
    // The box answer and both hooks are registered before GetSaveFileName, because that call does
    // not return until the dialog ends. No makes the dialog ask for a name again.
    desktop.User().AnswerMessageBox(IDNO);
    WhenShown("Select Document File", [&](HWND) { ASSERT_TRUE(desktop.User().TypeKeys("README{ENTER}")); });
    // The condition waits until a new box has appeared and has been answered, and only then types
    // the second name into the dialog, which is still open.
    desktop.User().When([&] { return shell.Boxes().size() > boxes && shell.Boxes().back().result != 0; },
        [&] { ASSERT_TRUE(desktop.User().TypeKeys("FRESH{ENTER}")); });
    ASSERT_TRUE(GetSaveFileName(desktop, save));
    EXPECT_EQ(save.fileName, "C:\\DOCS\\FRESH.txt");
    ASSERT_FALSE(shell.Boxes().empty());
    // The question names the resolved path, with "txt" already added to README.
    EXPECT_EQ(shell.Boxes().back().text, "C:\\DOCS\\README.txt already exists.\r\nDo you want to replace it?");
    EXPECT_TRUE(shell.Reports().empty()) << shell.Reports().front();
}

} // namespace
