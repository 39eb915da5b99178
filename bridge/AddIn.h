// The add-in object the IDE loads: it connects to the IDE, starts and stops the tool server, and
// answers the server's questions about the active form, its controls and the project.
#pragma once

#include "bridge/AddInUi.h"
#include "platform/com/Members.h"
#include "platform/vb/Variant.h"

#include <memory>
#include <string>

namespace com {
class Runtime;
}

namespace bridge {

class FileControl;

inline constexpr const char* AddInProgId = "TWKSup.AddIn";
inline constexpr const char* ServerProgId = "Tarnwick.Connector";

// How long the splash waits for the server to finish its start-up. A server that never closes
// the splash must not leave the user with a frozen IDE: after this much clock time the splash
// closes itself and a message box says what happened.
inline constexpr uint32_t SplashTimeoutMs = 30000;
inline constexpr const char* SplashTimeoutText
    = "Tarnwick did not finish starting within 30 seconds. The IDE goes on without waiting for it; "
      "Tarnwick's toolbar may appear later or not at all.";

// What the add-in library shares between its objects in one IDE process: automation, the user
// interface of the IDE's side, and the IDE's application object once an add-in connected.
struct Module {
    com::Runtime& automation;
    std::shared_ptr<AddInUi> ui;
    vb::Variant vbInst;
};

class AddIn final : public com::DispatchObject<AddIn>, public std::enable_shared_from_this<AddIn> {
public:
    explicit AddIn(std::shared_ptr<Module> module);
    ~AddIn() override;

    static const com::Members<AddIn>& MemberTable();

    // The members, each as the late-bound caller reaches it.
    vb::CallResult ConnectAddIn(com::Args args);
    vb::CallResult DisconnectAddIn(com::Args args);
    vb::CallResult AfterClick(com::Args args);
    vb::CallResult CloseSplash(com::Args args);

    vb::CallResult GetControlsCount(com::Args args);
    vb::CallResult GetSelectedControlsCount(com::Args args);
    vb::CallResult GetCurrentFormProperty(com::Args args);
    vb::CallResult SetCurrentFormProperty(com::Args args);
    vb::CallResult GetCurrentFormAllProperties(com::Args args);
    vb::CallResult GetControlProperty(com::Args args);
    vb::CallResult GetSelectedControlProperty(com::Args args);
    vb::CallResult SetControlProperty(com::Args args);
    vb::CallResult SetSelectedControlProperty(com::Args args);
    vb::CallResult GetSelectedControlClass(com::Args args);
    vb::CallResult GetControlContainerName(com::Args args);
    vb::CallResult GetSelectedControlContainerName(com::Args args);
    vb::CallResult GetControlContainerIndex(com::Args args);
    vb::CallResult GetSelectedControlContainerIndex(com::Args args);
    vb::CallResult GetControlContainerProperty(com::Args args);
    vb::CallResult GetControlContainerId(com::Args args);
    vb::CallResult GetAllControlsProperty(com::Args args);
    vb::CallResult GetAllSelectedControlsProperty(com::Args args);
    vb::CallResult SetAllControlsProperty(com::Args args);
    vb::CallResult SetAllSelectedControlsProperty(com::Args args);
    vb::CallResult GetAllControlsPos(com::Args args);
    vb::CallResult GetNamedControlsProperty(com::Args args);
    vb::CallResult SetControlsPositionSize(com::Args args);
    vb::CallResult GetSelectedControlAllProperties(com::Args args);
    vb::CallResult IsValidFormAndControlsCount(com::Args args);
    vb::CallResult IsValidAlignmentSelection(com::Args args);
    vb::CallResult GetControlSizeInTwips(com::Args args);
    vb::CallResult GetContainerSizeInTwips(com::Args args);
    vb::CallResult SetControlSizeInTwips(com::Args args);

    vb::CallResult OleError(com::Args args);
    vb::CallResult LoadProject(com::Args args);
    vb::CallResult GetProjectFileName(com::Args args);
    vb::CallResult GetProjectIsDirty(com::Args args);
    vb::CallResult GetAllProjectIsDirty(com::Args args);
    vb::CallResult GetProjectComponentCount(com::Args args);
    vb::CallResult GetProjectComponentName(com::Args args);
    vb::CallResult GetProjectComponentFileName(com::Args args);
    vb::CallResult GetProjectComponentIsDirty(com::Args args);
    vb::CallResult GetProjectComponentIndex(com::Args args);
    vb::CallResult GetProjectCurrentComponentName(com::Args args);
    vb::CallResult GetProjectCurrentComponentFileName(com::Args args);
    vb::CallResult GetProjectCurrentComponentIsDirty(com::Args args);
    vb::CallResult GetCurrentControlNameLabel(com::Args args);
    vb::CallResult ShowModalDialog(com::Args args);
    vb::CallResult FileControlEvent(com::Args args);

    // State, for the host and tests.
    bool HasServer() const { return m_server != nullptr; }
    bool ComboSplashShown() const { return m_comboSplash; }
    int32_t EventCookie() const { return m_eventCookie; }

private:
    // Calls the server, beeping and calling again while it rejects the call as busy. Any other
    // failure shows the trapped-error box with the given style and reports false.
    bool CallServerRetrying(std::string_view member, int trappedStyle, std::span<vb::Arg> args = {});
    // Creates the server and hands it this add-in; false (after the message) when it cannot be made.
    bool CreateServer(const std::string& caption);
    void ShowTrappedError(const vb::Error& error, int style);
    // One control's property, found among all controls or among the selected ones.
    vb::CallResult ReadControlProperty(com::Args args, bool selected);
    vb::CallResult WriteControlProperty(com::Args args, bool selected);
    void Flag(bool failed)
    {
        if (failed)
            m_oleError = vb::True;
    }

    std::shared_ptr<Module> m_module;
    std::shared_ptr<vb::Object> m_server;
    std::shared_ptr<FileControl> m_sink;
    int32_t m_eventCookie = 0;
    uint32_t m_ideThread = 0;
    vb::Boolean m_oleError = vb::False;
    bool m_comboSplash = false; // never cleared: it tells CloseSplash which form to unload
};

} // namespace bridge
