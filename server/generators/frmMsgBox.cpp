// The Message Box Designer window.
#include "server/generators/frmMsgBox.h"

#include "platform/forms/Button.h"
#include "platform/forms/CheckOption.h"
#include "platform/forms/CommonDialog.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/Program.h"
#include "platform/forms/TextBox.h"
#include "platform/shell/MessageBox.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"
#include "server/core/Helpers.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/generators/CMDialogFrm.h"
#include "server/generators/CodeText.h"
#include "server/toolbar/TWKMain.h"
#include "server/utilities/Utilities.h"

namespace server::generators {

namespace {

// Caption of the refusal message that ValidHelpSettings shows.
constexpr std::string_view Title = "Message Box Designer";
// One help context serves both the form's HelpContextID, set in LoadWindow, and the Help button's
// ShowHelp call.
constexpr int32_t HelpNumber = 15;
// ASCII backspace, which shortens the text, so the message box's KeyPress handler never beeps for
// it.
constexpr int KeyBackspace = 8;

std::string_view Layout()
{
    // Without the embedded layout, a bare header is used so the form can still be constructed.
    return forms::EmbeddedFormText("frmMsgBox").value_or(std::string_view("VERSION 4.00\r\n"));
}

} // namespace

frmMsgBox::frmMsgBox(ServerState& state)
    : forms::Form(state.FormsProgram(), Layout(), "frmMsgBox.frm")
    , m_state(state)
{
    // Bind runs after the base Form has parsed the layout, because it attaches handlers to the
    // controls that the layout created.
    Bind();
}

// Each handler is attached only when FindControl finds its control, so a control missing from the
// layout has no handler and raises no error.
void frmMsgBox::Bind()
{
    Form_Load = [this] { LoadWindow(); };
    Form_Unload = [this](int&) { UnloadWindow(); };
    // Paint and Activate both refresh the Paste button, so its state follows the IDE's code
    // windows whenever the designer is drawn or brought forward.
    Form_Paint = [this] { UpdatePasteButton(); };
    Form_Activate = [this] { UpdatePasteButton(); };
    auto onClick = [this](std::string_view name, std::function<void()> handler) {
        if (forms::Control* control = FindControl(name))
            control->Click = std::move(handler);
    };
    onClick("cboButton", [this] { ButtonSetClick(); });
    // Case statements depend on the function form: unchecking chkFunction clears and disables
    // chkCase, so Settings then reads caseStatements as false.
    onClick("chkFunction", [this] {
        auto* function = Control<forms::CheckBox>("chkFunction");
        auto* cases = Control<forms::CheckBox>("chkCase");
        if (!function || !cases)
            return;
        if (function->Value() == 1) {
            cases->SetEnabled(true);
        } else {
            cases->SetValue(0);
            cases->SetEnabled(false);
        }
    });
    onClick("cmdBrowse", [this] { Browse(); });
    onClick("cmdTest", [this] { TestClick(); });
    onClick("cmdCopyClipboard", [this] { CopyClick(); });
    onClick("cmdCopyVB", [this] { PasteClick(); });
    onClick("CmdHelp", [this] { m_state.ShowHelp(HelpNumber); });
    // Focus goes back to the IDE's main window only when its handle is known.
    onClick("CmdClose", [this] {
        Unload();
        if (m_state.Handles().mainWindow)
            Desk().SetFocus(m_state.Handles().mainWindow);
    });
    // Each optIcon element captures its own array index by value, so IconClick learns which icon
    // was chosen.
    OnArrayElement("optIcon", [this](forms::Control& c) {
        int index = c.Index();
        c.Click = [this, index] { IconClick(index); };
    });
    // Clicking picture k checks optIcon(k); icons 1 to 4 have pictures, and option 0 has none.
    for (int k = 1; k <= 4; ++k)
        if (forms::Control* picture = FindControl("Image" + std::to_string(k)))
            picture->Click = [this, k] {
                if (auto* option = ControlArray<forms::OptionButton>("optIcon", k))
                    option->SetValue(true);
            };
    if (forms::Control* context = FindControl("txtContextID"))
        context->KeyPress = [this](int& keyAscii) {
            // Setting keyAscii to 0 cancels the key, so a refused character never reaches the
            // text.
            if (!NumberKeyPasses(keyAscii)) {
                keyAscii = 0;
                Desk().MessageBeep(0);
            }
        };
    if (auto* message = Control<forms::TextBox>("txtMessage"))
        message->KeyPress = [this, message](int& keyAscii) {
            // The key is not cancelled here, only signalled: with MaxLength 10 and 10 characters,
            // a letter beeps but backspace does not. MaxLength 0 means no limit and never beeps.
            if (keyAscii != KeyBackspace && message->MaxLength() > 0
                && static_cast<int>(message->Text().size()) >= message->MaxLength())
                Desk().MessageBeep(0);
        };
}

void frmMsgBox::LoadWindow()
{
    // The busy flag brackets the whole load and is also cleared in UnloadWindow.
    m_state.SetBusy(true);
    SetHelpContextID(HelpNumber);
    CenterForm(*this);
    // The newer icons, and the older ones for a system before version 4.
    for (int k = 1; k <= 8; ++k)
        if (auto* picture = Control<forms::Image>("Image" + std::to_string(k)))
            if (auto face = forms::EmbeddedPicture("MsgIcon" + std::to_string(k) + ".bmp"))
                picture->SetPicture(*face);
    if (auto* sets = Control<forms::ComboBox>("cboButton")) {
        sets->Clear();
        for (std::string_view set : ButtonSets)
            (void)sets->AddItem(std::string(set));
        // Selecting index 0 picks the first button set.
        sets->SetListIndex(0);
    }
    // When GetWinVersion returns 1, the four clickable images 1 to 4 show the pictures held by
    // images 5 to 8.
    if (m_state.GetWinVersion() == 1)
        for (int k = 1; k <= 4; ++k) {
            auto* shown = Control<forms::Image>("Image" + std::to_string(k));
            auto* older = Control<forms::Image>("Image" + std::to_string(k + 4));
            if (shown && older)
                shown->SetPicture(older->GetPicture());
        }
    m_state.SetBusy(false);
}

void frmMsgBox::UnloadWindow()
{
    m_state.SetBusy(false);
    // The toolbar's ID_MSGBOX button is released when the designer closes, but only when it is
    // down and the toolbar exists.
    if (toolbar::TWKMain* toolbar = toolbar::ToolbarForm(m_state);
        toolbar && toolbar->GetButtonValue("ID_MSGBOX"))
        toolbar->SetButtonValue("ID_MSGBOX", 0);
}

void frmMsgBox::ButtonSetClick()
{
    auto* sets = Control<forms::ComboBox>("cboButton");
    auto* defaults = Control<forms::ComboBox>("cboDefault");
    if (!sets || !defaults)
        return;
    defaults->Clear();
    // A ListIndex of -1 (nothing chosen) is clamped to the first set. A set of three buttons gives
    // "Button 1" to "Button 3", with the first selected.
    int count = ButtonCount(std::max(0, sets->ListIndex()));
    for (int k = 1; k <= count; ++k)
        (void)defaults->AddItem("Button " + std::to_string(k));
    defaults->SetListIndex(0);
}

void frmMsgBox::IconClick(int index)
{
    auto* application = ControlArray<forms::OptionButton>("optModality", 0);
    auto* system = ControlArray<forms::OptionButton>("optModality", 1);
    if (!application || !system)
        return;
    // Any icon but option 0 forces application modality and disables the system-modal option.
    // Option 0 only re-enables that option and leaves its value as it is.
    if (index > 0) {
        application->SetValue(true);
        system->SetEnabled(false);
    } else {
        system->SetEnabled(true);
    }
}

void frmMsgBox::UpdatePasteButton()
{
    forms::Control* paste = FindControl("cmdCopyVB");
    if (!paste)
        return;
    IdeWindows& ide = m_state.Ide();
    // Enabled only with at least one code window found, ideMode 1, and code window [1] not
    // minimized; PasteClick tests the same condition.
    bool on = ide.FindCodeWindows() > 0 && m_state.ideMode == 1 && !Desk().IsIconic(ide.CodeWindows()[1]);
    // The state is written only when it differs, because this runs on every Paint.
    if (paste->Enabled() != on)
        paste->SetEnabled(on);
}

void frmMsgBox::Browse()
{
    auto* dialog = Control<forms::CommonDialog>("ViewDialog");
    forms::Control* box = FindControl("txtHelpFileName");
    if (!dialog || !box)
        return;
    BrowseForHelpFile(m_state, *dialog, *box, "Select Help File");
}

// A missing control reads as empty text, unchecked or index 0. Of options 0 to 4, the last checked
// one sets icon; with none checked, icon keeps its MsgBoxSettings default.
MsgBoxSettings frmMsgBox::Settings() const
{
    MsgBoxSettings s;
    auto text = [this](std::string_view name) {
        forms::Control* control = FindControl(name);
        return control ? control->Text() : std::string();
    };
    auto checked = [this](std::string_view name) {
        auto* check = Control<forms::CheckBox>(name);
        return check && check->Value() == 1;
    };
    s.title = text("txtTitle");
    s.message = text("txtMessage");
    for (int k = 0; k <= 4; ++k)
        if (auto* option = ControlArray<forms::OptionButton>("optIcon", k); option && option->Value())
            s.icon = k;
    if (auto* sets = Control<forms::ComboBox>("cboButton"))
        s.buttons = std::max(0, sets->ListIndex());
    if (auto* defaults = Control<forms::ComboBox>("cboDefault"))
        s.defaultButton = std::max(0, defaults->ListIndex());
    auto* system = ControlArray<forms::OptionButton>("optModality", 1);
    s.systemModal = system && system->Value();
    s.function = checked("chkFunction");
    s.caseStatements = checked("chkCase");
    s.constants = checked("chkConstants");
    // Blanks are trimmed here, so CheckHelpSettings and TestClick's empty test see " " as no help
    // file.
    s.helpFile = vb::Trim(text("txtHelpFileName"));
    s.contextId = vb::Trim(text("txtContextID"));
    return s;
}

bool frmMsgBox::ValidHelpSettings()
{
    MsgBoxSettings s = Settings();
    std::optional<std::string> refusal = CheckHelpSettings(s.helpFile, s.contextId);
    // CheckHelpSettings returns no value when the pair is acceptable, or the message to show.
    if (!refusal)
        return true;
    m_state.MessageBox(*refusal, 0, Title, hWnd());
    return false;
}

std::string frmMsgBox::BuildCode() const
{
    return BuildMsgBoxCode(Settings());
}

void frmMsgBox::CopyClick()
{
    // Nothing reaches the clipboard while the help settings are refused.
    if (!ValidHelpSettings())
        return;
    Desk().SetClipboardText(BuildCode());
}

void frmMsgBox::PasteClick()
{
    if (!ValidHelpSettings())
        return;
    // The code goes to the clipboard even when no code window can take it; the popup then pastes
    // from there.
    Desk().SetClipboardText(BuildCode());
    int16_t count = m_state.Ide().FindCodeWindows();
    if (count > 0 && m_state.ideMode == 1 && !Desk().IsIconic(m_state.Ide().CodeWindows()[1]))
        utilities::ShowPasteToPopup(m_state, count, utilities::PasteTarget::CodeWindows);
    // Focus comes back to the designer after the popup.
    SetFocus();
}

void frmMsgBox::TestClick()
{
    if (!ValidHelpSettings())
        return;
    // Settings are read again after validation, but nothing runs between the two reads.
    MsgBoxSettings s = Settings();
    MsgBoxStyle style = BuildStyle(s);
    std::string prompt = TestPrompt(s.message);
    // Without a title the box shows the program's, as the runtime's message box does.
    std::string caption = s.title.empty() ? GetProgram().GetApp().Title : s.title;
    // Without a help file, the ordinary message box is enough.
    if (s.helpFile.empty()) {
        m_state.MessageBox(prompt, static_cast<uint16_t>(style.value), caption, hWnd());
        return;
    }
    shell::MessageBoxParams params;
    params.owner = hWnd();
    params.text = prompt;
    params.caption = caption;
    params.style = static_cast<uint16_t>(style.value);
    params.helpFile = s.helpFile;
    // ValOf turns the trimmed context ID text into its number.
    params.helpContext = static_cast<uint32_t>(ValOf(s.contextId));
    // The earlier flag and caption are kept and restored rather than cleared, so a message box
    // already showing keeps its state after the test.
    bool wasShowing = m_state.messageBoxShowing;
    std::string previousCaption = m_state.messageBoxCaption;
    m_state.messageBoxShowing = true;
    m_state.messageBoxCaption = caption;
    // The toolbar's enter and leave modal steps bracket the shell box, so the toolbar knows a
    // modal box is up while it shows.
    RunStep(m_state.Tools().toolbar.enterModalBracket);
    (void)shell::MessageBox(Desk(), params);
    RunStep(m_state.Tools().toolbar.leaveModalBracket);
    m_state.messageBoxShowing = wasShowing;
    m_state.messageBoxCaption = previousCaption;
}

// ---- The designers for the server ----

frmMsgBox& TheMessageBoxDesigner(ServerState& state)
{
    // Keep holds one designer under the key "frmMsgBox" and hands back the same instance on later
    // calls.
    return state.Tools().Keep<frmMsgBox>("frmMsgBox", state);
}

void ShowMessageBoxDesigner(ServerState& state)
{
    frmMsgBox& form = TheMessageBoxDesigner(state);
    // A loaded, visible designer is only focused; otherwise Show loads and shows it.
    if (form.IsLoaded() && form.Visible()) {
        form.SetFocus();
        return;
    }
    form.Show();
}

// The buttons capture state by reference, so it must outlive the tool table; the int16_t argument
// is ignored.
void InstallGenerators(ServerState& state)
{
    ToolTable& tools = state.Tools();
    tools.buttons["ID_CMDIALOG"] = [&state](int16_t) { ShowCommonDialogDesigner(state); };
    tools.buttons["ID_MSGBOX"] = [&state](int16_t) { ShowMessageBoxDesigner(state); };
}

} // namespace server::generators
