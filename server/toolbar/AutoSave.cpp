// The AutoSave toggle, its clock face and the timer that saves the project once the interval has
// passed; and the re-stating of a toolbar rebuilt by the Customize Toolbar dialog.
#include "platform/com/Members.h"
#include "platform/forms/Timer.h"
#include "platform/win/Desktop.h"
#include "server/core/Connector.h"
#include "server/core/ServerState.h"
#include "server/toolbar/TWKMain.h"

#include <algorithm>
#include <optional>
#include <string>

namespace server::toolbar {

namespace {

constexpr int AutoSaveCommand = 10130;
constexpr int SaveProjectCommand = 1002;
constexpr double MillisecondsPerDay = 86400000.0;
constexpr std::string_view AutoSaveSetting = "General\\AutoSave";

} // namespace

forms::Timer* TWKMain::TmrAutoSave() const { return Control<forms::Timer>("tmrAutoSave"); }

void TWKMain::AutoSaveBtn(int16_t rnValue)
{
    pnAutoSave = rnValue ? -1 : 0;
    // The choice is kept for the next session, as the interval is.
    if (m_autoSaveRead)
        m_state.Store().SaveRegSetting(AutoSaveSetting, pnAutoSave ? "1" : "0");
    if (win::HMENU menu = m_state.menus.tarnwick)
        m_state.Desktop().CheckMenuItem(menu, AutoSaveCommand, win::MF_BYCOMMAND | (pnAutoSave ? win::MF_CHECKED : win::MF_UNCHECKED));
}

void TWKMain::ToggleClock(int16_t vnType)
{
    if (vnType < 1 || vnType > FaceRows)
        return;
    if (const Button* b = m_buttons.Item("ID_AUTOSAVE"))
        ShowFace(b->imageIndex, static_cast<Face>(vnType - 1));
}

void TWKMain::RestateToolbar()
{
    SetToolbarState();
    ShowToolWindowButtons();
    win::Desktop& desktop = m_state.Desktop();
    bool palette = paletteWindow && desktop.IsWindow(paletteWindow) && desktop.IsWindowVisible(paletteWindow);
    SetButtonValue("ID_ALIGNPAL", palette ? -1 : 0);
    SetButtonValue("ID_AUTOSAVE", pnAutoSave);
}

bool TWKMain::ProjectDirty()
{
    auto connector = m_state.RegisteredConnector();
    if (!connector)
        return false;
    vb::CallResult dirty = com::Call(*connector, "GetAllProjectIsDirty");
    return dirty.Ok() && dirty.value.ToLong().value_or(0) != 0;
}

void TWKMain::ReadAutoSaveSetting()
{
    m_autoSaveRead = true;
    pnAutoSave = m_state.Store().GetRegSetting(AutoSaveSetting, "0") == "1" ? -1 : 0;
    SetButtonValue("ID_AUTOSAVE", pnAutoSave);
}

std::optional<std::string> TWKMain::NeverSavedComponent()
{
    // A project or component without a file name would make the IDE ask for one: AutoSave
    // leaves such a project alone and names what has to be saved first.
    auto connector = m_state.RegisteredConnector();
    if (!connector)
        return std::string();
    vb::CallResult count = com::Call(*connector, "GetProjectComponentCount");
    int32_t components = count.Ok() ? count.value.ToLong().value_or(0) : 0;
    for (int32_t i = 0; i < components; ++i) {
        vb::Variant index(static_cast<int16_t>(i));
        vb::CallResult file = com::Call(*connector, "GetProjectComponentFileName", index);
        if (!file.Ok() || file.value.ToString().value_or(std::string()).empty()) {
            vb::CallResult name = com::Call(*connector, "GetProjectComponentName", index);
            return name.Ok() ? name.value.ToString().value_or(std::string()) : std::string();
        }
    }
    vb::CallResult name = com::Call(*connector, "GetProjectFileName");
    if (!name.Ok() || name.value.ToString().value_or(std::string()).empty())
        return std::string("the project");
    return std::nullopt;
}

void TWKMain::AutoSaveTick()
{
    win::Desktop& desktop = m_state.Desktop();
    if (m_autoSaving || m_timerBusy)
        return;
    bool ideModal = desktop.ModalDepth(m_state.Handles().thread) > 0;
    if (m_userSavePending && !ideModal) {
        // The user's own save: the interval starts again once it has left the project clean.
        m_userSavePending = false;
        if (!ProjectDirty())
            mvLastSavedTime = desktop.NowAsDate();
    }
    if (!pnAutoSave || m_state.ideMode != 1 || ideModal || m_modalDepth > 0 || m_state.messageBoxShowing
        || m_state.gbAwaitReference || m_state.gbAwaitTabOrder || m_state.customising || m_state.bookmarkJumpInProgress)
        return;
    int minutes = std::clamp<int>(m_state.Values().autoSaveInterval, 1, 99);
    // After a failed try the next waits a whole interval too: one attempt, and at most one
    // message box from the IDE, per interval.
    double elapsed = (desktop.NowAsDate() - std::max(mvLastSavedTime, m_lastAutoSaveTry)) * MillisecondsPerDay;
    if (elapsed + 0.5 < minutes * 60000.0)
        return;
    if (!ProjectDirty())
        return;
    if (std::optional<std::string> unsaved = NeverSavedComponent()) {
        // Told once a session; the button keeps its face, as nothing was saved.
        if (!m_toldNeverSaved && !unsaved->empty()) {
            m_toldNeverSaved = true;
            m_autoSaving = true;
            m_state.MessageBox("AutoSave cannot save until " + *unsaved + " has been saved once.", 64, "AutoSave");
            m_autoSaving = false;
        }
        return;
    }
    m_lastAutoSaveTry = desktop.NowAsDate();
    m_autoSaving = true;
    RunStep(m_state.Tools().state.showSaving, true);
    ToggleClock(4);
    SendIdeCommand(SaveProjectCommand);
    if (const Button* b = m_buttons.Item("ID_AUTOSAVE"))
        ShowFace(b->imageIndex, !b->enabled ? Face::Disabled : b->Value ? Face::Down : Face::Up);
    RunStep(m_state.Tools().state.showSaving, false);
    m_userSavePending = false;
    if (!ProjectDirty())
        mvLastSavedTime = desktop.NowAsDate();
    m_autoSaving = false;
}

} // namespace server::toolbar
