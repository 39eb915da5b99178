// The add-in's connection to the IDE and the server: connecting, the splash, disconnecting, the
// busy-retry rule, and the table of all the add-in's members.
#include "bridge/AddIn.h"

#include "bridge/FileControl.h"
#include "bridge/IdeAccess.h"
#include "platform/com/Runtime.h"
#include "platform/vb/Dispatch.h"

namespace bridge {

using namespace ide_access;

namespace {
constexpr const char* BoxCaption = "Tarnwick";
constexpr const char* LineBreaks = "\r\n\r\n";
} // namespace

AddIn::AddIn(std::shared_ptr<Module> module)
    : m_module(std::move(module))
{
}

// The sink was handed to the IDE's FileControl and may still be held there; clearing its callback
// stops it forwarding into this add-in.
AddIn::~AddIn()
{
    if (m_sink)
        m_sink->SetCallback(nullptr);
}

void AddIn::ShowTrappedError(const vb::Error& error, int style)
{
    // The box shows a fixed heading, a blank line, then the error's description, under the caption
    // "Tarnwick".
    m_module->ui->MessageBox(std::string("Tarnwick trapped error:") + LineBreaks + error.description, style, BoxCaption);
}

bool AddIn::CallServerRetrying(std::string_view member, int trappedStyle, std::span<vb::Arg> args)
{
    // Retries without limit: only a busy rejection loops, after a beep and a pause; any other
    // result ends the loop on its first pass.
    for (;;) {
        // Without a server the call fails with error 91 instead of dereferencing null; that is not
        // a busy rejection, so it is reported with trappedStyle and false is returned.
        vb::CallResult result = m_server ? m_server->Invoke(member, vb::CallKind::Method, args)
                                         : com::Raise(91);
        if (result.Ok())
            return true;
        if (result.HResult() == vb::RPC_E_CALL_REJECTED) {
            m_module->ui->BusyBeep();
            m_module->ui->PauseBeforeRetry();
            continue;
        }
        // Style 0 means fail quietly, with no box; AfterClick calls this way.
        if (trappedStyle != 0)
            ShowTrappedError(ErrorOf(result), trappedStyle);
        return false;
    }
}

bool AddIn::CreateServer(const std::string& caption)
{
    vb::Expected<std::shared_ptr<vb::Object>> made = m_module->automation.CreateObject(ServerProgId);
    // A failed creation and one that succeeds but yields a null object both end here; the second
    // has no error of its own, so the generic cannot-create description is shown.
    if (!made || !*made) {
        std::string description = made ? com::CannotCreateObject().description : made.error().description;
        m_module->ui->MessageBox(std::string("Could not connect to Tarnwick.exe; VB reports error ") + LineBreaks + description,
            MB_ICONINFORMATION + MB_SYSTEMMODAL, caption);
        return false;
    }
    m_server = *made;
    // The server keeps this add-in and the IDE thread's identifier; what it says back is ignored.
    vb::Variant self = vb::Variant::Object(shared_from_this());
    // m_ideThread is set by ConnectAddIn; if AfterClick creates the server before any connection
    // it is still 0.
    vb::Variant thread = vb::Variant::Long(static_cast<int32_t>(m_ideThread));
    com::Call(m_server, "SetAddInPtr", com::Ref(self), com::Ref(thread));
    return true;
}

vb::CallResult AddIn::ConnectAddIn(com::Args args)
{
    AddInUi& ui = *m_module->ui;
    // Asking for the splash's thread also loads the combined splash form, unshown; that thread is
    // the IDE thread and is later handed to the server.
    m_ideThread = ui.SplashThread();
    // The IDE's application object from the first argument, kept in the Module so every member can
    // reach the active form and project.
    m_module->vbInst = args[0];

    if (m_sink) {
        // Connecting again replaces the sink; the old one must not forward a second copy of
        // every event.
        if (Value fileControl = Get(m_module->vbInst, "FileControl"))
            Get(*fileControl, "DisconnectEvents", vb::Variant::Long(m_eventCookie));
        m_sink->SetCallback(nullptr);
    }
    m_sink = std::make_shared<FileControl>();
    m_sink->SetCallback(shared_from_this());
    for (;;) {
        Value fileControl = Get(m_module->vbInst, "FileControl");
        // A missing FileControl carries its own error into cookie, so the checks below handle both
        // failures alike.
        Value cookie = fileControl ? Get(*fileControl, "ConnectEvents", vb::Variant::Object(m_sink)) : fileControl;
        // A busy rejection beeps, pauses and repeats the whole lookup and connection.
        if (!cookie && cookie.error().number == vb::RPC_E_CALL_REJECTED) {
            ui.BusyBeep();
            ui.PauseBeforeRetry();
            continue;
        }
        if (!cookie) {
            ShowTrappedError(cookie.error(), MB_ICONEXCLAMATION);
            // The failure is shown but the connect still returns success; no server is created or
            // started on this path.
            return com::Success();
        }
        // A cookie that does not convert to a number is stored as 0.
        m_eventCookie = cookie->ToLong().value_or(0);
        break;
    }

    // A first connect creates the server and starts it with a plain call whose result is not
    // checked; a later connect reuses the server and starts it under the busy-retry rule.
    if (!m_server) {
        if (!CreateServer(BoxCaption))
            return com::Success();
        com::Call(m_server, "StartMeUp");
    } else if (!CallServerRetrying("StartMeUp", MB_ICONEXCLAMATION)) {
        return com::Success();
    }

    // The combined splash is used only while the IDE's own splash exists; m_comboSplash then stays
    // set so CloseSplash unloads the matching form.
    SplashKind kind = SplashKind::Splash;
    if (ui.IdeSplashExists()) {
        ui.PlaceComboSplash();
        m_comboSplash = true;
        kind = SplashKind::ComboSplash;
    }
    SplashEnd end;
    {
        // The splash's loop serves the server's calls into the add-in during its start-up.
        com::Runtime::ServeCallsInModalLoop serving(m_module->automation);
        // Blocks until the server's CloseSplash unloads the splash or SplashTimeoutMs passes,
        // whichever comes first.
        end = ui.ShowSplashModal(kind, SplashTimeoutMs);
    }
    if (end == SplashEnd::TimedOut) {
        // On a timeout no CloseSplash came, so the splash is unloaded here before the message.
        ui.UnloadSplash(kind);
        ui.MessageBox(SplashTimeoutText, MB_ICONEXCLAMATION, BoxCaption);
    }
    // Lets window messages left from the splash run before returning to the IDE.
    ui.DoEvents();
    return com::Success();
}

// Events are disconnected before the server is shut down, so the sink forwards nothing during or
// after ShutMeDown.
vb::CallResult AddIn::DisconnectAddIn(com::Args)
{
    if (m_sink) {
        Value fileControl = Get(m_module->vbInst, "FileControl");
        // When FileControl cannot be reached the IDE-side disconnect is skipped, but the sink is
        // still silenced and dropped.
        if (fileControl)
            Get(*fileControl, "DisconnectEvents", vb::Variant::Long(m_eventCookie));
        m_sink->SetCallback(nullptr);
        m_sink.reset();
    }
    if (!m_server)
        return com::Success();
    // The server reference is kept when ShutMeDown fails, so HasServer stays true and a later
    // connect calls StartMeUp on that same server.
    if (CallServerRetrying("ShutMeDown", MB_ICONEXCLAMATION))
        m_server.reset();
    return com::Success();
}

vb::CallResult AddIn::AfterClick(com::Args)
{
    // Creates the server only when there is none, with an empty caption on its failure box; then
    // starts it quietly, since style 0 shows no box.
    if (!m_server && !CreateServer(""))
        return com::Success();
    CallServerRetrying("StartMeUp", 0);
    return com::Success();
}

vb::CallResult AddIn::CloseSplash(com::Args)
{
    // m_comboSplash, set by ConnectAddIn, picks which of the two splash forms to unload.
    m_module->ui->UnloadSplash(m_comboSplash ? SplashKind::ComboSplash : SplashKind::Splash);
    return com::Success();
}

const com::Members<AddIn>& AddIn::MemberTable()
{
    using M = com::Members<AddIn>;
    // Turns a member-function pointer into a callable taking the object and arguments, so each
    // table entry forwards to that member of the object the call reaches.
    auto bind = [](vb::CallResult (AddIn::*member)(com::Args)) {
        return [member](AddIn& self, com::Args args) { return (self.*member)(args); };
    };
    // Built once on first use and shared by every AddIn. The pairs match how each member reads its
    // arguments: GetControlProperty reads two and an optional third and is listed {2, 1};
    // GetNamedControlsProperty reads up to position 6 and is listed {7, 0}.
    static const M members = M()
        // Connection
        .Method("ConnectAddIn", {1, 0}, bind(&AddIn::ConnectAddIn))
        .Method("DisconnectAddIn", {1, 0}, bind(&AddIn::DisconnectAddIn))
        .Method("AfterClick", {0, 0}, bind(&AddIn::AfterClick))
        .Method("CloseSplash", {0, 0}, bind(&AddIn::CloseSplash))
        // The design surface
        .Method("GetControlsCount", {0, 0}, bind(&AddIn::GetControlsCount))
        .Method("GetSelectedControlsCount", {0, 0}, bind(&AddIn::GetSelectedControlsCount))
        .Method("GetCurrentFormProperty", {1, 0}, bind(&AddIn::GetCurrentFormProperty))
        .Method("SetCurrentFormProperty", {2, 0}, bind(&AddIn::SetCurrentFormProperty))
        .Method("GetCurrentFormAllProperties", {2, 0}, bind(&AddIn::GetCurrentFormAllProperties))
        .Method("GetControlProperty", {2, 1}, bind(&AddIn::GetControlProperty))
        .Method("GetSelectedControlProperty", {2, 1}, bind(&AddIn::GetSelectedControlProperty))
        .Method("SetControlProperty", {3, 1}, bind(&AddIn::SetControlProperty))
        .Method("SetSelectedControlProperty", {3, 1}, bind(&AddIn::SetSelectedControlProperty))
        .Method("GetSelectedControlClass", {1, 1}, bind(&AddIn::GetSelectedControlClass))
        .Method("GetControlContainerName", {1, 1}, bind(&AddIn::GetControlContainerName))
        .Method("GetSelectedControlContainerName", {1, 1}, bind(&AddIn::GetSelectedControlContainerName))
        .Method("GetControlContainerIndex", {1, 1}, bind(&AddIn::GetControlContainerIndex))
        .Method("GetSelectedControlContainerIndex", {1, 1}, bind(&AddIn::GetSelectedControlContainerIndex))
        .Method("GetControlContainerProperty", {2, 1}, bind(&AddIn::GetControlContainerProperty))
        .Method("GetControlContainerId", {1, 1}, bind(&AddIn::GetControlContainerId))
        .Method("GetAllControlsProperty", {2, 0}, bind(&AddIn::GetAllControlsProperty))
        .Method("GetAllSelectedControlsProperty", {2, 0}, bind(&AddIn::GetAllSelectedControlsProperty))
        .Method("SetAllControlsProperty", {2, 0}, bind(&AddIn::SetAllControlsProperty))
        .Method("SetAllSelectedControlsProperty", {2, 0}, bind(&AddIn::SetAllSelectedControlsProperty))
        .Method("GetAllControlsPos", {2, 0}, bind(&AddIn::GetAllControlsPos))
        .Method("GetNamedControlsProperty", {7, 0}, bind(&AddIn::GetNamedControlsProperty))
        .Method("SetControlsPositionSize", {6, 0}, bind(&AddIn::SetControlsPositionSize))
        .Method("GetSelectedControlAllProperties", {3, 1}, bind(&AddIn::GetSelectedControlAllProperties))
        .Method("IsValidFormAndControlsCount", {2, 0}, bind(&AddIn::IsValidFormAndControlsCount))
        .Method("IsValidAlignmentSelection", {1, 0}, bind(&AddIn::IsValidAlignmentSelection))
        .Method("GetControlSizeInTwips", {2, 1}, bind(&AddIn::GetControlSizeInTwips))
        .Method("GetContainerSizeInTwips", {2, 1}, bind(&AddIn::GetContainerSizeInTwips))
        .Method("SetControlSizeInTwips", {3, 1}, bind(&AddIn::SetControlSizeInTwips))
        // The project and file events
        .Method("OleError", {0, 0}, bind(&AddIn::OleError))
        .Method("LoadProject", {1, 0}, bind(&AddIn::LoadProject))
        .Method("GetProjectFileName", {0, 0}, bind(&AddIn::GetProjectFileName))
        .Method("GetProjectIsDirty", {0, 0}, bind(&AddIn::GetProjectIsDirty))
        .Method("GetAllProjectIsDirty", {0, 0}, bind(&AddIn::GetAllProjectIsDirty))
        .Method("GetProjectComponentCount", {0, 0}, bind(&AddIn::GetProjectComponentCount))
        .Method("GetProjectComponentName", {1, 0}, bind(&AddIn::GetProjectComponentName))
        .Method("GetProjectComponentFileName", {1, 0}, bind(&AddIn::GetProjectComponentFileName))
        .Method("GetProjectComponentIsDirty", {1, 0}, bind(&AddIn::GetProjectComponentIsDirty))
        .Method("GetProjectComponentIndex", {1, 0}, bind(&AddIn::GetProjectComponentIndex))
        .Method("GetProjectCurrentComponentName", {0, 0}, bind(&AddIn::GetProjectCurrentComponentName))
        .Method("GetProjectCurrentComponentFileName", {0, 0}, bind(&AddIn::GetProjectCurrentComponentFileName))
        .Method("GetProjectCurrentComponentIsDirty", {0, 0}, bind(&AddIn::GetProjectCurrentComponentIsDirty))
        .Method("GetCurrentControlNameLabel", {0, 0}, bind(&AddIn::GetCurrentControlNameLabel))
        .Method("ShowModalDialog", {1, 0}, bind(&AddIn::ShowModalDialog))
        .Method("FileControlEvent", {0, 32}, bind(&AddIn::FileControlEvent));
    // The server's AddToForm asks for AddControls, which the add-in deliberately lacks: nothing
    // in the system adds controls to a form, so that call fails with the missing-member error.
    return members;
}

} // namespace bridge
