// The utilities' per-process state, the deferred running of menu commands and the paste-to
// pop-up's callback.
#include "server/utilities/UtilitiesState.h"

#include "platform/win/Desktop.h"
#include "server/core/ServerState.h"
#include "server/utilities/PasteTo.h"
#include "server/utilities/WindowList.h"

#include <memory>

namespace server::utilities {

namespace {

constexpr std::string_view ObjectName = "Utilities";

} // namespace

// Two subclasses on the desktop: m_commands brings back the command ids RunLater posts, and
// m_popUpCallBack takes the pop-up owner's menu choice and posts it on for later.
UtilitiesState::UtilitiesState(ServerState& state)
    : m_state(state)
    , m_commands(state.Desktop())
    , m_popUpCallBack(state.Desktop())
{
    // An id with no entry, or with an empty function, is dropped.
    m_commands.OnPostEvent = [this](uint32_t command) {
        auto found = deferredCommands.find(static_cast<int>(command));
        if (found != deferredCommands.end() && found->second)
            found->second();
    };
    m_popUpCallBack.SetMessages({win::WM_COMMAND});
    m_popUpCallBack.OnMessage = [this](win::Message& msg, win::LRESULT& result, bool& suppressDefault) {
        PopupCommand(msg, result, suppressDefault);
    };
    m_popUpCallBack.OnPostEvent = [this](uint32_t value) { PopupChosen(value); };
}

UtilitiesState::~UtilitiesState() = default;

// Looked up by the name "Utilities" among the tool table's objects; the first call makes the
// instance and stores its shared pointer there, so InstallUtilities and every later caller share
// one.
UtilitiesState& UtilitiesState::Of(ServerState& state)
{
    if (auto* existing = state.Tools().Object<UtilitiesState>(ObjectName))
        return *existing;
    auto made = std::make_shared<UtilitiesState>(state);
    state.Tools().objects[std::string(ObjectName)] = made;
    return *made;
}

void UtilitiesState::RunLater(int command) { m_commands.PostEvent(static_cast<uint32_t>(command)); }

void UtilitiesState::WatchPopupOwner(win::HWND owner) { m_popUpCallBack.SetHwnd(owner); }

// Turns the owner's WM_COMMAND into a posted value: MoreWindowsCommand becomes MoreWindowsChoice,
// and id PopupCommandBase + n becomes the handle in popupWindows[n - 1], so PopupCommandBase + 2
// posts popupWindows[1]; any other id posts nothing but is still swallowed.
void UtilitiesState::PopupCommand(win::Message& msg, win::LRESULT& result, bool& suppressDefault)
{
    // The owner of the pop-up takes no other command while it is watched.
    suppressDefault = true;
    result = 0;
    int id = static_cast<int>(win::LOWORD(msg.wParam));
    if (id == MoreWindowsCommand) {
        m_popUpCallBack.PostEvent(static_cast<uint32_t>(MoreWindowsChoice));
        return;
    }
    int entry = id - PopupCommandBase;
    if (entry >= 1 && entry <= static_cast<int>(popupWindows.size()))
        m_popUpCallBack.PostEvent(static_cast<uint32_t>(popupWindows[static_cast<size_t>(entry - 1)]));
}

// Runs from the posted event, so after the pop-up menu has closed; the value goes back to a signed
// number for PasteIntoChosenWindow.
void UtilitiesState::PopupChosen(uint32_t value)
{
    PasteIntoChosenWindow(m_state, static_cast<int32_t>(value), popupTarget);
}

} // namespace server::utilities
