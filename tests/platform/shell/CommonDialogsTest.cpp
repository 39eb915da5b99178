// The common dialogs: file dialogs answered with a path or a cancel and checking what they are
// given; the colour, font and print dialogs answered from the shell's queue.
#include "platform/shell/CommonDialogs.h"

#include "platform/shell/MessageBox.h"

#include "ShellFixture.h"

using namespace shell;
using namespace win;

namespace {

using CommonDialogsTest = ShellFixture;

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
    const std::vector<Case> cases {
        {"README.TXT", "C:\\DOCS\\README.TXT", "README.TXT"},
        {"readme", "C:\\DOCS\\readme.txt", "readme.txt"}, // the default extension is added
        {"C:\\TOOLS\\CALC.EXE", "C:\\TOOLS\\CALC.EXE", "CALC.EXE"},
    };
    for (const Case& c : cases) {
        OpenFileName ofn = OpenSettings(owner, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
        desktop.User().ChooseFile(c.answer);
        ASSERT_TRUE(GetOpenFileName(desktop, ofn)) << c.answer;
        EXPECT_EQ(ofn.fileName, c.path);
        EXPECT_EQ(ofn.fileTitle, c.title);
    }
    EXPECT_TRUE(shell.Boxes().empty());
    EXPECT_TRUE(desktop.IsWindowEnabled(owner));
}

TEST_F(CommonDialogsTest, CancelAndNothingQueuedLeaveTheSettingsAlone)
{
    OpenFileName ofn = OpenSettings(owner, 0);
    ofn.fileName = "START.TXT";
    desktop.User().CancelFileDialog();
    EXPECT_FALSE(GetOpenFileName(desktop, ofn));
    EXPECT_EQ(ofn.fileName, "START.TXT");
    EXPECT_TRUE(shell.Reports().empty());

    EXPECT_FALSE(GetSaveFileName(desktop, ofn));
    ASSERT_EQ(shell.Reports().size(), 1u);
    EXPECT_EQ(shell.Reports()[0], "unanswered dialog: Select Document File");
}

TEST_F(CommonDialogsTest, DialogIsAModalSystemDialogWhileItShows)
{
    std::string className;
    bool ownerEnabled = true;
    WhenShown("Open", [&](HWND dialog) {
        className = desktop.GetClassName(dialog);
        ownerEnabled = desktop.IsWindowEnabled(owner);
        desktop.User().Click(desktop.FindWindowEx(dialog, 0, "Button", "Cancel"));
    });
    OpenFileName ofn;
    ofn.owner = owner;
    EXPECT_FALSE(GetOpenFileName(desktop, ofn));
    EXPECT_EQ(className, "#32770");
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(shell.Reports().empty()) << "the click answered it";
}

TEST_F(CommonDialogsTest, MissingFileIsRefusedAndTheNextAnswerTaken)
{
    OpenFileName ofn = OpenSettings(owner, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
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
    EXPECT_EQ(shell.Boxes()[0].owner, shell.Boxes()[1].owner) << "owned by the dialog";
}

TEST_F(CommonDialogsTest, SaveAsksBeforeReplacingAFile)
{
    struct Case {
        int answer;
        bool saved;
    };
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
    EXPECT_EQ(fresh.fileName, "C:\\DOCS\\NEW.txt");
    EXPECT_EQ(shell.Boxes().size(), boxes) << "a new file needs no question";
}

TEST_F(CommonDialogsTest, ColourFontAndPrintTakeTheQueuedAnswer)
{
    ChooseColorInfo color;
    color.owner = owner;
    color.color = gfx::RGB(1, 2, 3);
    color.flags = CC_RGBINIT;
    shell.QueueDialogAnswer(Answer(gfx::RGB(255, 0, 0)));
    ASSERT_TRUE(ChooseColor(desktop, color));
    EXPECT_EQ(color.color, gfx::RGB(255, 0, 0));
    shell.QueueDialogAnswer({});
    ASSERT_TRUE(ChooseColor(desktop, color)) << "OK with what it started with";
    EXPECT_EQ(color.color, gfx::RGB(255, 0, 0));
    shell.QueueDialogAnswer(Cancelled());
    EXPECT_FALSE(ChooseColor(desktop, color));

    ChooseFontInfo font;
    font.flags = CF_SCREENFONTS | CF_EFFECTS | CF_LIMITSIZE;
    font.sizeMin = 8;
    font.sizeMax = 72;
    gfx::FontSpec wanted {"Arial", 100, true};
    shell.QueueDialogAnswer(Answer(gfx::RGB(0, 0, 255), wanted));
    ASSERT_TRUE(ChooseFont(desktop, font));
    EXPECT_EQ(font.font.name, "Arial");
    EXPECT_TRUE(font.font.bold);
    EXPECT_EQ(font.font.size, 72) << "kept within the limits";
    EXPECT_EQ(font.color, gfx::RGB(0, 0, 255));

    PrintDlgInfo print;
    print.minPage = 1;
    print.maxPage = 9;
    shell.QueueDialogAnswer(Answer(std::nullopt, std::nullopt, PrintChoice {2, 20, 3, true}));
    ASSERT_TRUE(PrintDlg(desktop, print));
    EXPECT_EQ(print.copies, 3);
    EXPECT_TRUE(print.flags & PD_PAGENUMS);
    EXPECT_EQ(print.fromPage, 2);
    EXPECT_EQ(print.toPage, 9);

    EXPECT_TRUE(shell.Reports().empty());
    EXPECT_FALSE(PrintDlg(desktop, print));
    EXPECT_EQ(shell.Reports().back(), "unanswered dialog: Print");
    PrintDlgInfo defaults;
    defaults.flags = PD_RETURNDEFAULT;
    EXPECT_TRUE(PrintDlg(desktop, defaults)) << "the default printer needs no dialog";
    EXPECT_EQ(defaults.printerName, DefaultPrinterName);
}

} // namespace
