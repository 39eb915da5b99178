// What the tools built on the utilities call: pasting a text into the active code window, the
// paste-to pop-up that lets the user pick the window that receives the clipboard, and the
// Activate Window dialog that chooses one of the IDE's code or form windows.
#pragma once

#include "platform/win/Types.h"

#include <cstdint>
#include <optional>
#include <functional>
#include <string_view>

namespace server {
class ServerState;
}

namespace server::utilities {

// Fills the utilities' entries of the tool table for one server process: the comment, cascade,
// tile and close buttons, the server's menu and context-menu commands, and the window lists.
void InstallUtilities(ServerState& state);

// Opens a new line at the top of the current procedure in the first code window and pastes
// rsCode there. Does nothing but beep, and returns false, when there is no code window or it
// does not take the focus.
bool PasteToCodeWindow(ServerState& state, std::string_view rsCode);

// Which windows the paste-to pop-up offers.
enum class PasteTarget { CodeWindows, FormWindows };

// The paste-to pop-up: the caller has put the data on the clipboard and found `count` windows of
// the kind (FindCodeWindows or FindFormWindows). In design mode and with count above 0, a menu at
// the cursor lists the windows that are not minimised, "&A - ..." to "&E - ...", with "&More
// Windows..." when there are more than five. The window picked gets the focus and the IDE's Paste
// once the menu has closed and the server's messages run; "&More Windows..." first asks for the
// window in the Activate Window dialog, titled "Paste Code To..." or "Paste Picture To...".
// A `paste` given takes the place of the IDE's Paste for the code window picked (it gets the
// window, which has the focus then).
void ShowPasteToPopup(ServerState& state, int16_t count, PasteTarget target, std::function<void(win::HWND)> paste = {});

// What the Activate Window dialog lists.
enum class WindowChoice : int16_t { FormWindows = 1, CodeWindows = 2, Both = 3 };

// Choose a window: shows the Activate Window dialog, modal inside the modal bracket, with the
// IDE's windows of the kind sorted by caption, the line of `preselect` selected (else the first),
// under `caption` when one is given. Returns the window chosen, 0 for Cancel, the close box or OK
// with no line selected.
win::HWND ChooseWindow(ServerState& state, WindowChoice kind, win::HWND preselect,
    std::optional<std::string_view> caption = std::nullopt);

} // namespace server::utilities
