// What the utilities keep for the life of a server process: the comment toggle's guard, the
// window table of the window lists, the paste-to pop-up's entries and the subclass that takes its
// choice, and the deferred event through which the menu commands run.
#pragma once

#include "platform/win/Types.h"
#include "server/core/SpyControls.h"
#include "server/utilities/Utilities.h"

#include <functional>
#include <map>
#include <vector>

namespace server::utilities {

class UtilitiesState {
public:
    explicit UtilitiesState(ServerState& state);
    ~UtilitiesState();
    UtilitiesState(const UtilitiesState&) = delete;
    UtilitiesState& operator=(const UtilitiesState&) = delete;

    // The process's utilities, made on first use when InstallUtilities has not made them.
    static UtilitiesState& Of(ServerState& state);

    // True while a comment toggle runs: a second one started inside it returns at once.
    bool commentRunning = false;
    // The windows of the last window list, entry n for list entry n; entry 0 is never used.
    std::vector<win::HWND> windowTable {0};
    // The paste-to pop-up: entry n (from 1) stands for popupWindows[n - 1].
    std::vector<win::HWND> popupWindows;
    PasteTarget popupTarget = PasteTarget::CodeWindows;
    // What pastes into the code window picked, when the pop-up's opener does it itself.
    std::function<void(win::HWND)> popupPaste;

    // What the menu commands do, run by RunLater.
    std::map<int, std::function<void()>> deferredCommands;
    // Runs a command of the server's menus once the IDE has finished dispatching it, from the
    // server's own message loop: the IDE's thread then takes the keystrokes the command sends at
    // once, and is not held by a dialog the command opens.
    void RunLater(int command);
    // sbcPopUpCallBack: watches the window that owns the paste-to pop-up.
    void WatchPopupOwner(win::HWND owner);

private:
    void PopupCommand(win::Message& msg, win::LRESULT& result, bool& suppressDefault);
    void PopupChosen(uint32_t value);

    ServerState& m_state;
    SubClass m_commands;
    SubClass m_popUpCallBack;
};

} // namespace server::utilities
