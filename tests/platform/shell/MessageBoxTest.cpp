// Message boxes: answers, defaults, modality, keyboard and the record of boxes shown.
#include "platform/shell/MessageBox.h"

#include "ShellFixture.h"

#include <vector>

using namespace shell;
using namespace win;

namespace {

using MessageBoxTest = ShellFixture;

// For each of the six button sets, every button's ID is queued in turn before one box is shown.
// Each style and button pair must come back unchanged as the result, and it must also be the
// result of the newest record in shell.Boxes().
TEST_F(MessageBoxTest, EveryButtonOfEverySetCanBeTheQueuedAnswer)
{
    // Pairs a button-set style with all the IDs that set offers, so MB_YESNOCANCEL, for example,
    // runs three boxes.
    struct Case {
        uint32_t style;
        std::vector<int> buttons;
    };
    const std::vector<Case> cases {
        {MB_OK, {IDOK}},
        {MB_OKCANCEL, {IDOK, IDCANCEL}},
        {MB_ABORTRETRYIGNORE, {IDABORT, IDRETRY, IDIGNORE}},
        {MB_YESNOCANCEL, {IDYES, IDNO, IDCANCEL}},
        {MB_YESNO, {IDYES, IDNO}},
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}},
    };
    for (const Case& c : cases)
        for (int id : c.buttons) {
            // One answer is queued just before each call, so each box gets the answer meant for it
            // and none is left over for the next iteration.
            desktop.QueueMessageBoxAnswer(id);
            // The icon flag is ORed onto the button set. The expected result still depends only on
            // the queued ID.
            int result = MessageBox(desktop, owner, "Proceed?", "Answers", c.style | MB_ICONQUESTION);
            EXPECT_EQ(result, id) << "style " << c.style << " answered " << ButtonName(id);
            EXPECT_EQ(shell.Boxes().back().result, id);
        }
    // Answers that name a real button add no report. Compare the unanswered and wrong-answer cases
    // below, which each add exactly one.
    EXPECT_TRUE(shell.Reports().empty());
    // The handle kept in the last record no longer names a window once that box has returned.
    EXPECT_FALSE(desktop.IsWindow(shell.Boxes().back().hwnd)) << "a box is gone once answered";
}

// With nothing queued, a box takes the button picked by MB_DEFBUTTONn and adds one report of the
// form "unanswered: caption|style|text".
TEST_F(MessageBoxTest, UnansweredBoxTakesItsDefaultButtonAndSaysSo)
{
    struct Case {
        uint32_t style;
        int expected;
    };
    const std::vector<Case> cases {
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_OKCANCEL | MB_DEFBUTTON3, IDOK}, // past the last button: the first
    };
    for (const Case& c : cases) {
        // The report count is read before each box. This makes the check mean one new report per
        // box, not a running total across iterations.
        size_t reports = shell.Reports().size();
        EXPECT_EQ(MessageBox(desktop, owner, "Line one\r\nLine two", "Quiet", c.style), c.expected) << "style " << c.style;
        ASSERT_EQ(shell.Reports().size(), reports + 1);
        // The style is printed in decimal with std::to_string. The CR LF in the text shows as the
        // four characters \r\n, so the report stays on one line.
        EXPECT_EQ(shell.Reports().back(), "unanswered: Quiet|" + std::to_string(c.style) + "|Line one\\r\\nLine two");
    }
}

// IDRETRY is not a button on a Yes/No box, so it is set aside. The box takes its second button,
// No, and the one report names Retry.
TEST_F(MessageBoxTest, AnswerThatIsNotAButtonTakesTheDefault)
{
    desktop.QueueMessageBoxAnswer(IDRETRY);
    EXPECT_EQ(MessageBox(desktop, owner, "Save changes?", "Editor", MB_YESNO | MB_DEFBUTTON2), IDNO);
    ASSERT_EQ(shell.Reports().size(), 1u);
    EXPECT_NE(shell.Reports()[0].find("Retry"), std::string::npos) << shell.Reports()[0];
}

// Checks what holds only while the box is up: its class, its owner, the owner being disabled, a
// modal depth above zero on the app thread, and centring on the owner. The box is then closed by
// clicking its No button.
TEST_F(MessageBoxTest, ModalToItsOwnerAndPressedByAClick)
{
    struct Seen {
        std::string className;
        HWND boxOwner = 0;
        bool ownerEnabled = true;
        int modalDepth = 0;
        bool centredOnOwner = false;
    } seen;
    WhenShown("Remove Programs", [&](HWND box) {
        seen.className = desktop.GetClassName(box);
        seen.boxOwner = desktop.GetOwner(box);
        seen.ownerEnabled = desktop.IsWindowEnabled(owner);
        seen.modalDepth = desktop.ModalDepth(desktop.GetProcessThread(app));
        Rect b = desktop.WindowRect(box), o = desktop.WindowRect(owner);
        // The edge sums (twice each centre) are compared instead of halved centres. A gap of 1 in
        // a sum is half a pixel, which allows for odd sizes rounding.
        seen.centredOnOwner = std::abs((b.left + b.right) - (o.left + o.right)) <= 1
            && std::abs((b.top + b.bottom) - (o.top + o.bottom)) <= 1;
        // The button is found by class "Button" and by its caption, which includes the "&" of its
        // mnemonic.
        desktop.User().Click(desktop.FindWindowEx(box, 0, "Button", "&No"));
    });
    EXPECT_EQ(MessageBox(desktop, owner, "Are you sure?", "Remove Programs", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(seen.className, "#32770");
    EXPECT_EQ(seen.boxOwner, owner);
    EXPECT_FALSE(seen.ownerEnabled);
    EXPECT_GT(seen.modalDepth, 0);
    EXPECT_TRUE(seen.centredOnOwner);
    // Checked after MessageBox returns, so the owner must be enabled again once the box is gone.
    EXPECT_TRUE(desktop.IsWindowEnabled(owner)) << "the owner is enabled again";
    EXPECT_TRUE(shell.Reports().empty());
    ASSERT_FALSE(desktop.Beeps().empty());
    // The beep recorded for the box carries the icon flag the box was shown with.
    EXPECT_EQ(desktop.Beeps().back(), MB_ICONQUESTION);
}

// Enter presses the default button. Esc presses Cancel, or OK in an OK-only box. In a Yes/No box,
// Esc leaves the box unanswered, so it returns its default and adds a report.
TEST_F(MessageBoxTest, EnterPressesTheDefaultAndEscTheCancelButton)
{
    struct Case {
        uint32_t style;
        const char* keys;
        int expected;
        bool unanswered; // Esc does nothing in a box without a way out
    };
    const std::vector<Case> cases {
        {MB_YESNO | MB_DEFBUTTON2, "{ENTER}", IDNO, false},
        {MB_OKCANCEL, "{ESC}", IDCANCEL, false},
        {MB_OK, "{ESC}", IDOK, false},
        {MB_YESNOCANCEL, "{TAB}{ENTER}", IDNO, false},
        {MB_YESNO, "{ESC}", IDYES, true},
    };
    for (const Case& c : cases) {
        size_t reports = shell.Reports().size();
        // The keys are copied into a string that the callback captures by value, so the callback
        // holds its own text.
        std::string keys = c.keys;
        WhenShown("Keys", [&, keys](HWND) { (void)desktop.User().TypeKeys(keys); });
        EXPECT_EQ(MessageBox(desktop, owner, "Keyboard", "Keys", c.style), c.expected) << c.keys << " on style " << c.style;
        // Only the Esc on Yes/No case adds a report; every other key sequence answers the box.
        EXPECT_EQ(shell.Reports().size(), reports + (c.unanswered ? 1 : 0)) << c.keys << " on style " << c.style;
    }
}

TEST_F(MessageBoxTest, CloseBoxCancelsWhereTheBoxHasCancel)
{
    // SC_CLOSE is posted, not sent, so it is handled by the box's own message loop once the box is
    // showing.
    WhenShown("Closing", [&](HWND box) { desktop.PostMessage(box, WM_SYSCOMMAND, SC_CLOSE); });
    // Closing a box that has a Cancel button gives IDCANCEL, as pressing Cancel would.
    EXPECT_EQ(MessageBox(desktop, owner, "Close me", "Closing", MB_RETRYCANCEL), IDCANCEL);
}

TEST_F(MessageBoxTest, RecordsEveryBoxForPrinting)
{
    desktop.QueueMessageBoxAnswer(IDOK);
    // Owner 0 is still recorded. A lone CR in the text is escaped on its own.
    MessageBox(desktop, 0, "Error code: 1\r\rData: x", "Error", MB_OK);
    desktop.QueueMessageBoxAnswer(IDYES);
    MessageBox(desktop, owner, "a|b", "", MB_YESNO | MB_ICONEXCLAMATION);
    ASSERT_EQ(shell.Boxes().size(), 2u);
    EXPECT_EQ(FormatBoxLine(shell.Boxes()[0]), "Error|0|Error code: 1\\r\\rData: x");
    // Style 52 is MB_YESNO (4) plus MB_ICONEXCLAMATION (48). The empty caption leaves a leading
    // "|", and the "|" inside the text is not escaped.
    EXPECT_EQ(FormatBoxLine(shell.Boxes()[1]), "|52|a|b");
    EXPECT_EQ(shell.Boxes()[1].owner, owner);
}

// Three boxes are measured: two letters, one long unbroken line, and 80 words that must wrap
// followed by two CR LF breaks.
TEST_F(MessageBoxTest, BoxIsSizedToItsText)
{
    Rect narrow, wide, tall;
    WhenShown("Size", [&](HWND box) { narrow = desktop.WindowRect(box); });
    MessageBox(desktop, owner, "Hi", "Size", MB_OK);
    WhenShown("Size", [&](HWND box) { wide = desktop.WindowRect(box); });
    // Sixty W's plus a tail make a single line much wider than "Hi".
    MessageBox(desktop, owner, std::string(60, 'W') + " a long line", "Size", MB_OK);
    WhenShown("Size", [&](HWND box) { tall = desktop.WindowRect(box); });
    std::string words;
    // This builds 400 characters of "word " that cannot fit on one line no wider than the screen,
    // so they wrap.
    for (int i = 0; i < 80; ++i)
        words += "word ";
    MessageBox(desktop, owner, words + "\r\nand\r\nmore", "Size", MB_OK);
    EXPECT_GT(wide.Width(), narrow.Width());
    // The tall box must exceed the wide box's height by more than 3 * 13, counting both wrapped
    // lines and the lines after each CR LF.
    EXPECT_GT(tall.Height(), wide.Height() + 3 * 13) << "wrapped lines and CR LF lines add height";
    EXPECT_LE(tall.Width(), ScreenWidth);
}

// Shell::Of gives one shell per desktop. A brand-new Desktop's shell has no boxes even after one
// was shown on the fixture's desktop, and Of on the fixture's desktop returns the same object the
// fixture holds.
TEST_F(MessageBoxTest, ShellOfANewDesktopStartsEmpty)
{
    desktop.QueueMessageBoxAnswer(IDOK);
    MessageBox(desktop, owner, "x", "y", MB_OK);
    auto other = std::make_unique<Desktop>();
    EXPECT_TRUE(Shell::Of(*other).Boxes().empty());
    EXPECT_EQ(&Shell::Of(desktop), &shell);
}

} // namespace
