// Forms: load and unload order, query-unload, modal showing driven by the scripted user, and the
// keys a form handles for its controls.
#include "FormsFixture.h"

#include "platform/forms/Button.h"
#include "platform/forms/Label.h"
#include "platform/forms/TextBox.h"

#include <vector>

namespace formstest {
namespace {

using namespace forms;

// The controls are listed out of tab order: lblName 0, txtName 1, txtNotes 2, cmdOK 3, cmdCancel
// 4. The tests below depend on these TabIndex values and on the Default and Cancel buttons.
const char* DialogBody = R"(   Caption         =   "Dialog"
   ClientHeight    =   2000
   ClientWidth     =   4000
   BorderStyle     =   3  'Fixed Dialog
   Begin VB.TextBox txtName
      Height          =   300
      Left            =   120
      TabIndex        =   1
      Top             =   600
      Width           =   2000
   End
   Begin VB.TextBox txtNotes
      Height          =   600
      Left            =   120
      MultiLine       =   -1  'True
      TabIndex        =   2
      Top             =   1000
      Width           =   2000
   End
   Begin VB.Label lblName
      Caption         =   "&Name:"
      Height          =   255
      Left            =   120
      TabIndex        =   0
      Top             =   300
      Width           =   1000
   End
   Begin VB.CommandButton cmdOK
      Caption         =   "OK"
      Default         =   -1  'True
      Height          =   375
      Left            =   2700
      TabIndex        =   3
      Top             =   120
      Width           =   1095
   End
   Begin VB.CommandButton cmdCancel
      Cancel          =   -1  'True
      Caption         =   "Cancel"
      Height          =   375
      Left            =   2700
      TabIndex        =   4
      Top             =   600
      Width           =   1095
   End
)";

TEST_F(FormsTest, FormsAreKeptInLoadOrderAndUnloadedMostRecentFirst)
{
    std::vector<std::string> unloaded;
    std::vector<std::unique_ptr<Form>> forms;
    for (const char* name : {"frmA", "frmB", "frmC"}) {
        forms.push_back(MakeForm(name, "   Caption = \"x\"\r\n"));
        Form* f = forms.back().get();
        // Each handler captures its own form's pointer, so the recorded name shows the order in
        // which the forms were unloaded.
        f->Form_Unload = [&unloaded, f](int&) { unloaded.push_back(f->Name()); };
    }
    forms[1]->Load();
    forms[0]->Load();
    // Show loads the form as well, so the load order is B, A, C.
    forms[2]->Show();
    ASSERT_EQ(program.Forms().size(), 3u);
    EXPECT_EQ(program.Forms()[0], forms[1].get());
    EXPECT_EQ(program.Forms()[2], forms[2].get());

    EXPECT_TRUE(program.UnloadAll());
    // Forms unload from the most recently loaded to the first, which is the reverse of the load
    // order B, A, C.
    EXPECT_EQ(unloaded, (std::vector<std::string> {"frmC", "frmA", "frmB"}));
    EXPECT_TRUE(program.Forms().empty());
    EXPECT_FALSE(desk.IsWindow(forms[2]->hWnd()));
}

TEST_F(FormsTest, QueryUnloadSeesTheModeAndCanKeepTheFormLoaded)
{
    auto form = MakeForm("frmKeep", "   Caption = \"Keep\"\r\n");
    std::vector<int> modes;
    bool refuse = true;
    int loads = 0;
    form->Form_Load = [&] { ++loads; };
    form->Form_QueryUnload = [&](int& cancel, int mode) {
        modes.push_back(mode);
        cancel = refuse ? 1 : 0;
    };
    form->Show();
    win::HWND hwnd = form->hWnd();
    // Closing through the window reports vbFormControlMenu; the handler's refusal keeps the form
    // both loaded and visible.
    desk.SendMessage(hwnd, win::WM_CLOSE); // the close box
    EXPECT_TRUE(form->IsLoaded());
    EXPECT_TRUE(desk.IsWindowVisible(hwnd));
    // UnloadAll also asks QueryUnload, in vbFormCode mode, and returns false when the refusal
    // holds.
    EXPECT_FALSE(program.UnloadAll());

    refuse = false;
    EXPECT_TRUE(form->Unload());
    EXPECT_EQ(modes, (std::vector<int> {vbFormControlMenu, vbFormCode, vbFormCode}));
    EXPECT_FALSE(desk.IsWindow(hwnd));
    // After an unload, loading the form again runs Form_Load again.
    form->Load();
    form->Show();
    EXPECT_EQ(loads, 2) << "each loading runs Form_Load once";
}

TEST_F(FormsTest, ModalShowRunsUntilTheUserClicksOK)
{
    auto owner = MakeForm("frmOwner", "   Caption = \"Owner\"\r\n");
    auto dialog = MakeForm("frmDialog", DialogBody);
    owner->Show();
    auto* ok = dialog->Control<CommandButton>("cmdOK");
    ASSERT_NE(ok, nullptr);
    bool ownerEnabledDuringModal = true;
    int clicks = 0;
    ok->Click = [&] {
        ++clicks;
        ownerEnabledDuringModal = desk.IsWindowEnabled(owner->hWnd());
        // Hiding the dialog is what ends the modal Show; the form stays loaded.
        dialog->Hide();
    };
    // The scripted user acts from inside the modal loop: once a window titled "Dialog" appears, it
    // clicks OK.
    desk.User().When(desk.User().WindowAppears("Dialog"), [&] { desk.User().Click(ok->hWnd()); });

    // Show(Modal::Yes) does not return until the dialog is hidden.
    dialog->Show(Modal::Yes);

    EXPECT_EQ(clicks, 1);
    // The owner was disabled while the dialog was modal and is enabled again afterwards.
    EXPECT_FALSE(ownerEnabledDuringModal);
    EXPECT_TRUE(desk.IsWindowEnabled(owner->hWnd()));
    EXPECT_TRUE(dialog->IsLoaded());
    EXPECT_FALSE(dialog->Visible());
    EXPECT_EQ(desk.ModalDepth(program.Thread()), 0);
    // The window that was active before the dialog showed is active again.
    EXPECT_EQ(desk.GetActiveWindow(), owner->hWnd());
}

TEST_F(FormsTest, EnterAndEscPressTheDefaultAndCancelButtons)
{
    auto dialog = MakeForm("frmDialog", DialogBody);
    int ok = 0;
    int cancel = 0;
    dialog->Control<CommandButton>("cmdOK")->Click = [&] { ++ok; };
    dialog->Control<CommandButton>("cmdCancel")->Click = [&] { ++cancel; };
    dialog->Show();
    auto* name = dialog->Control<TextBox>("txtName");
    auto* notes = dialog->Control<TextBox>("txtNotes");

    ASSERT_TRUE(name->SetFocus());
    ASSERT_TRUE(desk.SendKeys("ab{ENTER}"));
    EXPECT_EQ(ok, 1);
    // The default button takes the Enter key, so no character for Enter is added to the
    // single-line box.
    EXPECT_EQ(name->Text(), "ab") << "the Enter key's character does not reach the box";
    name->SetFocus();
    ASSERT_TRUE(desk.SendKeys("{ESC}"));
    EXPECT_EQ(cancel, 1);

    // A multi-line box keeps Enter for a new line; Esc still cancels.
    notes->SetFocus();
    ASSERT_TRUE(desk.SendKeys("x{ENTER}y{ESC}"));
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(cancel, 2);
    // A multi-line box inserts "\r\n" for Enter, so the default button is not pressed.
    EXPECT_EQ(notes->Text(), "x\r\ny");
}

TEST_F(FormsTest, TabMovesInTabIndexOrderAndAccessKeysFollowLabels)
{
    auto dialog = MakeForm("frmDialog", DialogBody);
    dialog->Show();
    auto* name = dialog->Control<TextBox>("txtName");
    auto* notes = dialog->Control<TextBox>("txtNotes");
    auto* ok = dialog->Control<CommandButton>("cmdOK");
    auto* cancel = dialog->Control<CommandButton>("cmdCancel");
    notes->SetEnabled(false);

    name->SetFocus();
    ASSERT_TRUE(desk.SendKeys("{TAB}"));
    // Tab goes from txtName (1) past the disabled txtNotes (2) to cmdOK (3).
    EXPECT_EQ(desk.GetFocus(), ok->hWnd()) << "the disabled box is skipped";
    ASSERT_TRUE(desk.SendKeys("{TAB}{TAB}"));
    // The next Tab goes to cmdCancel (4); the one after it skips the label (0) and wraps round to
    // txtName (1).
    EXPECT_EQ(desk.GetFocus(), name->hWnd()) << "the order wraps round";
    ASSERT_TRUE(desk.SendKeys("+{TAB}"));
    EXPECT_EQ(desk.GetFocus(), cancel->hWnd());

    // Alt+N: the label "&Name:" gives the focus to the next control in tab order.
    ASSERT_TRUE(desk.SendKeys("%n"));
    EXPECT_EQ(desk.GetFocus(), name->hWnd());
    EXPECT_EQ(dialog->ActiveControl(), name);
}

TEST_F(FormsTest, KeyHandlersCanDropKeysAndKeyPreviewSeesThemFirst)
{
    auto dialog = MakeForm("frmDialog", DialogBody);
    dialog->Show();
    auto* name = dialog->Control<TextBox>("txtName");
    int changes = 0;
    name->Change = [&] { ++changes; };
    // Digits only, as the system's number boxes filter them.
    name->KeyPress = [](int& key) {
        // Keys at or below 30, such as Backspace (8), pass through; any other non-digit is dropped
        // by setting it to 0.
        if (key > 30 && (key < '0' || key > '9'))
            key = 0;
    };
    std::string previewed;
    dialog->SetKeyPreview(true);
    // With KeyPreview on, the form sees every key before the box does, including keys the box
    // later drops; setting a key to 0 here stops it from reaching the box.
    dialog->Form_KeyPress = [&](int& key) {
        previewed += static_cast<char>(key);
        if (key == '5')
            key = 0;
    };
    name->SetFocus();
    // 1 gives "1"; 'a' is dropped by the box; 5 is dropped by the form; 2 gives "12"; Backspace
    // gives "1"; 3 gives "13".
    ASSERT_TRUE(desk.SendKeys("1a52{BACKSPACE}3"));
    EXPECT_EQ(name->Text(), "13");
    EXPECT_EQ(previewed, std::string("1a52\b3"));
    EXPECT_EQ(changes, 4) << "typing 1, 2, Backspace and 3 changed the text";
}

TEST_F(FormsTest, FormPropertiesMapOntoTheWindow)
{
    // Position and size are in twips, at 15 twips to a pixel: Left 1500 becomes 100 px, Top 3000
    // becomes 200, Width 3000 becomes 200 and Height 1500 becomes 100. BorderStyle 4 makes it a
    // tool window.
    auto tool = MakeForm("frmTool", "   Caption = \"Palette\"\r\n   BorderStyle = 4\r\n   ShowInTaskbar = 0\r\n"
                                    "   Left = 1500\r\n   Top = 3000\r\n   Width = 3000\r\n   Height = 1500\r\n   ScaleMode = 3\r\n");
    tool->Show();
    win::HWND hwnd = tool->hWnd();
    EXPECT_TRUE(desk.GetWindowLong(hwnd, win::GWL_EXSTYLE) & win::WS_EX_TOOLWINDOW);
    EXPECT_EQ(desk.GetOwner(hwnd), program.OwnerWindow()) << "kept out of the taskbar by a hidden owner";
    EXPECT_EQ(desk.WindowRect(hwnd), gfx::Rect::FromSize(100, 200, 200, 100));
    win::Rect client;
    desk.GetClientRect(hwnd, client);
    // With ScaleMode 3, the scale is in pixels, so ScaleWidth equals the width of the client area.
    EXPECT_EQ(tool->ScaleWidth(), client.Width()) << "pixels";
    tool->SetTopmost(true);
    EXPECT_TRUE(desk.IsTopmost(hwnd));
    // Left still reports twips, even though the scale is in pixels.
    EXPECT_EQ(tool->Left(), 1500);
    // These values come from the process the fixture creates; EXEName drops the ".EXE", and
    // Revision is the third part of the version {2, 1, 7}.
    EXPECT_EQ(program.GetApp().Path(), "C:\\TWK");
    EXPECT_EQ(program.GetApp().EXEName(), "TARNWICK");
    EXPECT_EQ(program.GetApp().Revision(), 7);
    EXPECT_EQ(program.GetScreen().Width(), 1024 * 15);
    EXPECT_EQ(program.GetScreen().ActiveForm(), tool.get());
}

} // namespace
} // namespace formstest
