// The Tip of the Day window.
#include "server/utilities/TipODay.h"

#include "platform/forms/Button.h"
#include "platform/forms/CheckOption.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/fs/FileSystem.h"
#include "platform/win/Desktop.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"

namespace server::utilities {

namespace {

// The window's help context and the Help button both use this number.
constexpr int HelpContext = 5;
// How often the window lets the pending messages run once it has loaded.
constexpr int SettleEvents = 100;

std::string_view Layout() { return forms::EmbeddedFormText("TipODay").value_or(std::string_view("VERSION 4.00\r\n")); }

} // namespace

TipODay::TipODay(ServerState& state)
    : forms::Form(state.FormsProgram(), Layout(), "TipODay.frm")
    , m_state(state)
{
    Form_Load = [this] { LoadWindow(); };
    // Closing the window saves the check box. Only a value of 1 stores 1; unchecked or any other
    // state stores 0.
    Form_Unload = [this](int&) {
        if (forms::CheckBox* check = ChkShowTips())
            m_state.Values().startupTips = check->Value() == 1 ? 1 : 0;
    };
    // A button missing from the layout gets no handler and no error.
    auto onClick = [this](std::string_view name, std::function<void()> handler) {
        if (forms::Control* control = FindControl(name))
            control->Click = std::move(handler);
    };
    onClick("cmdNext", [this] { ShowNextTip(); });
    onClick("cmdPrev", [this] { ShowPreviousTip(); });
    onClick("cmdHelp", [this] { m_state.ShowHelp(HelpContext); });
    // When the main window's handle is known, focus goes back to it before unloading, so the user
    // is returned to the main window.
    onClick("cmdOK", [this] {
        if (m_state.Handles().mainWindow)
            m_state.Desktop().SetFocus(m_state.Handles().mainWindow);
        Unload();
    });
    if (forms::Image* heading = Control<forms::Image>("imgHeading")) {
        if (std::expected<forms::Picture, std::string> picture = forms::EmbeddedPicture("TipHeading.bmp"); picture)
            heading->SetPicture(*picture);
    }
}

forms::Label* TipODay::TxtTip() const { return Control<forms::Label>("txtTip"); }
forms::CheckBox* TipODay::ChkShowTips() const { return Control<forms::CheckBox>("chkShowTips"); }

void TipODay::LoadWindow()
{
    SetHelpContextID(HelpContext);
    CenterForm(*this);
    // The window is made topmost on each load.
    m_state.SetTopmost(hWnd(), true);
    if (forms::CheckBox* check = ChkShowTips())
        check->SetValue(m_state.Values().startupTips == 1 ? 1 : 0);
    // Loading moves on from the stored CurrentTip, so each load shows the tip after the one last
    // shown.
    ShowNextTip();
    for (int i = 0; i < SettleEvents; ++i)
        m_state.Desktop().DoEvents();
}

std::vector<std::string> TipODay::ReadTips() const
{
    std::string dir = m_state.Program().programDir;
    // A trailing backslash is added only when missing, so "C:\\APP" and "C:\\APP\\" give the same
    // path.
    if (dir.empty() || dir.back() != '\\')
        dir += '\\';
    // The file is read again at each step, so changes to it show on the next click. A file that
    // cannot be read gives no tips.
    vb::Expected<std::string> text = m_state.Environment().files.ReadAllBytes(dir + std::string(TipsFileName));
    return text ? TipLines(*text) : std::vector<std::string>();
}

void TipODay::ShowNextTip() { ShowStep(NextTip(ReadTips(), m_state.Values().currentTip)); }

void TipODay::ShowPreviousTip() { ShowStep(PreviousTip(ReadTips(), m_state.Values().currentTip)); }

void TipODay::ShowStep(const TipStep& step)
{
    // Next and Previous are enabled or disabled together; with no tips, both are disabled.
    for (std::string_view name : {std::string_view("cmdNext"), std::string_view("cmdPrev")})
        if (forms::Control* button = FindControl(name))
            button->SetEnabled(step.available);
    forms::Label* tip = TxtTip();
    // With no tips, CurrentTip keeps its old value.
    if (!step.available) {
        if (tip)
            tip->SetCaption(std::string(NoTipsText));
        return;
    }
    // The number is stored before the caption is set, so the next step, or the next load,
    // continues from this tip.
    m_state.Values().currentTip = step.number;
    if (tip)
        tip->SetCaption(TipText(step.line));
}

TipODay& TheTipODay(ServerState& state)
{
    // Every call returns the same window, kept by the tools under the name "TipODay".
    return state.Tools().Keep<TipODay>("TipODay", state);
}

void LoadTipOfTheDay(ServerState& state)
{
    TipODay& form = TheTipODay(state);
    if (!form.IsLoaded())
        form.Load();
}

void ShowTipOfTheDay(ServerState& state)
{
    TipODay& form = TheTipODay(state);
    if (!form.IsLoaded())
        form.Load();
    form.Show(forms::Modal::No);
}

void InstallTipOfTheDay(ServerState& state)
{
    // Both callbacks hold a reference to state, so state must outlive the tools that call them.
    state.Tools().loadTipOfTheDay = [&state] { LoadTipOfTheDay(state); };
    state.Tools().state.showTipOfTheDay = [&state] { ShowTipOfTheDay(state); };
}

} // namespace server::utilities
