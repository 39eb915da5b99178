// The AutoTab dialog and the numbering in reading order it runs.
#include "server/layout/AutoTab.h"

#include "platform/com/Members.h"
#include "platform/forms/Button.h"
#include "platform/forms/CheckOption.h"
#include "platform/forms/Embedded.h"
#include "platform/forms/Label.h"
#include "platform/forms/Program.h"
#include "platform/vb/Strings.h"
#include "platform/win/Desktop.h"
#include "server/core/Connector.h"
#include "server/core/Helpers.h"
#include "server/core/ServerForms.h"
#include "server/core/ServerState.h"
#include "server/layout/TabOrder.h"
#include "server/layout/TabFlowTable.h"
#include "server/layout/TabOrderEngine.h"

namespace server::layout {

namespace {

constexpr std::string_view ProductName = "Tarnwick";

// Gives the form text embedded under "AutoTab", or a minimal fallback text when none is embedded.
std::string_view Layout()
{
    return forms::EmbeddedFormText("AutoTab").value_or(std::string_view("VERSION 4.00\r\n"));
}

} // namespace

AutoTab::AutoTab(ServerState& state)
    : forms::Form(state.FormsProgram(), Layout(), "AutoTab.frm")
    , m_state(state)
{
    // Runs on each load of the dialog, which is loaded again every time it is shown, so the label
    // and check box are refreshed each time.
    Form_Load = [this] {
        SetCaption(TidyCaption(Caption()));
        // The dialog is loaded again each time it is shown: the name is put before the text once.
        if (forms::Label* label = LblAutoTab(); label && !label->Caption().starts_with(ProductName))
            label->SetCaption(std::string(ProductName) + " " + label->Caption());
        if (forms::CheckBox* keep = ChkKeepLabels())
            keep->SetValue(m_state.Store().GetRegSetting(KeepLabelsSetting, "0") == "1" ? 1 : 0);
        // The dialog names the form it will number, and numbers that one whatever is active at OK.
        m_formName.clear();
        // The list is refreshed before reading the entry at index 1, which is kept as the designer
        // that ActivateNamedForm brings back later; Apply reads the same entry.
        m_state.Ide().FindFormWindows();
        m_designer = m_state.Ide().FormWindows()[1];
        // Without a registered Connector, or when the call fails, the name stays empty: the
        // question keeps its design text and Apply skips the check of the named form.
        if (std::shared_ptr<Connector> connector = m_state.RegisteredConnector()) {
            vb::CallResult name = com::Call(*connector, "GetCurrentFormProperty", "Name");
            m_formName = name.Ok() ? name.value.ToString().value_or(std::string()) : std::string();
        }
        if (forms::Label* question = Control<forms::Label>("lblQuestion"); question && !m_formName.empty())
            question->SetCaption("Set the tab order of " + m_formName + "?");
        // Kept topmost and centered so the modeless dialog stays visible over the IDE.
        m_state.SetTopmost(hWnd(), true);
        CenterForm(*this);
    };
    if (forms::CommandButton* ok = CmdOK())
        ok->Click = [this] { Apply(); };
    if (forms::CommandButton* cancel = CmdCancel())
        cancel->Click = [this] { Unload(); };
}

forms::Label* AutoTab::LblAutoTab() const
{
    return Control<forms::Label>("LblAutoTab");
}
forms::CommandButton* AutoTab::CmdOK() const
{
    return Control<forms::CommandButton>("cmdOK");
}
forms::CommandButton* AutoTab::CmdCancel() const
{
    return Control<forms::CommandButton>("cmdCancel");
}
forms::CheckBox* AutoTab::ChkKeepLabels() const
{
    return Control<forms::CheckBox>("chkKeepLabels");
}

// Compares the active form's name with the stored one without regard to case; on a mismatch,
// brings the kept designer to the front, lets messages run so the IDE can switch, and asks again.
// It is called only when a Connector is registered.
bool AutoTab::ActivateNamedForm()
{
    win::Desktop& desktop = m_state.Desktop();
    std::shared_ptr<Connector> connector = m_state.RegisteredConnector();
    auto activeName = [&] {
        vb::CallResult name = com::Call(*connector, "GetCurrentFormProperty", "Name");
        return name.Ok() ? name.value.ToString().value_or(std::string()) : std::string();
    };
    auto sameName = [&](const std::string& name) { return vb::StrComp(name, m_formName, vb::CompareMethod::Text) == 0; };
    if (sameName(activeName()))
        return true;
    // A zero handle or a designer window that no longer exists cannot be brought back.
    if (!m_designer || !desktop.IsWindow(m_designer))
        return false;
    desktop.SetForegroundWindow(m_designer);
    desktop.DoEvents();
    return sameName(activeName());
}

// Every exit path clears m_applying and unloads the dialog, so the next OK starts from a clean
// state.
void AutoTab::Apply()
{
    // A second press while the numbering runs (its bridge calls let messages through) does nothing.
    if (m_applying)
        return;
    m_applying = true;
    bool keepLabels = ChkKeepLabels() && ChkKeepLabels()->Value() == 1;
    m_state.Store().SaveRegSetting(KeepLabelsSetting, keepLabels ? "1" : "0");
    win::Desktop& desktop = m_state.Desktop();
    forms::Screen& screen = GetProgram().GetScreen();
    std::shared_ptr<Connector> connector = m_state.RegisteredConnector();

    // Hidden first, so it does not cover the designer while the numbering runs.
    Hide();
    // The dialog is modeless: by now the form may be gone, or another one may be active.
    if (connector && !m_formName.empty() && !ActivateNamedForm()) {
        m_state.MessageBox(m_formName + std::string(FormGoneText), 48, TabOrderTitle);
        m_applying = false;
        Unload();
        return;
    }
    // With no Connector the count is -1 and falls into the no-controls message below.
    int32_t count = connector ? ControlCount(*connector) : -1;
    if (count < 1) {
        m_state.MessageBox(NoControlsText, 48, TabOrderTitle);
        m_applying = false;
        Unload();
        return;
    }
    screen.SetMousePointer(forms::vbHourglass);
    m_state.Ide().FindFormWindows();
    win::HWND designer = m_state.Ide().FormWindows()[1];
    ClearDesignerSelection(m_state, designer);
    // The designer paints what the press changed; nothing else runs until the numbering is done.
    if (designer)
        desktop.UpdateWindow(designer);

    WaitForm& wait = m_state.Wait();
    wait.SetMessage("Setting tab order...");
    wait.Show();

    // From here on, each exit path restores the form's scale, so positions are read in twips and
    // the form keeps its own scale afterwards.
    SavedFormScale scale = SwitchFormToTwips(*connector);
    bool positionsFailed = false;
    TabTable table = ReadTabTable(*connector, count, &positionsFailed);
    if (positionsFailed) {
        // Numbering by positions that were never read would scramble the order.
        RestoreFormScale(*connector, scale);
        screen.SetMousePointer(forms::vbDefault);
        wait.Hide();
        m_state.MessageBox(PositionsUnreadText, 48, TabOrderTitle);
        m_applying = false;
        Unload();
        return;
    }
    // order lists control indexes in the new tab sequence: the control at position i gets TabIndex
    // i. For example, {2, 0, 1} gives control 2 TabIndex 0, control 0 TabIndex 1 and control 1
    // TabIndex 2.
    std::vector<int> order = keepLabels
        ? FlowOrder(ReadFlowTable(*connector, table), ReadFlowDirection(*connector)).order
        : ReadingOrder(table.places);
    for (size_t i = 0; i < order.size(); ++i) {
        com::Call(*connector, "SetControlProperty", vb::Variant::Long(order[i]), "TabIndex",
            vb::Variant::Long(static_cast<int32_t>(i)));
    }

    screen.SetMousePointer(forms::vbDefault);
    RestoreFormScale(*connector, scale);
    wait.Hide();
    m_applying = false;
    Unload();
    // Hiding and showing the designer again, then updating it, makes it redraw with the new
    // numbering; this is skipped if the window has closed meanwhile.
    if (designer && desktop.IsWindow(designer)) {
        desktop.ShowWindow(designer, win::SW_HIDE);
        desktop.ShowWindow(designer, win::SW_SHOW);
        desktop.UpdateWindow(designer);
    }
}

} // namespace server::layout
