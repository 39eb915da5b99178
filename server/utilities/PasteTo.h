// The paste-to pop-up's parts that do not need the menu: the entries it lists, and the paste
// into the window the user picked.
#pragma once

#include "platform/win/Types.h"
#include "server/utilities/Utilities.h"

#include <string>
#include <vector>

namespace server::utilities {

// Entries n from 1 carry PopupCommandBase + n; "&More Windows..." answers with this value.
inline constexpr int PopupCommandBase = 10199;
inline constexpr int MaxPopupEntries = 5;
inline constexpr int32_t MoreWindowsChoice = -10200;

struct PopupEntry {
    win::HWND hwnd = 0;
    std::string text; // without the "&A - " in front
};

// One entry per listed window that is not minimised, in list order: a code window's caption and
// procedure, a form window's caption, with " - " and the control's name for the active form when
// its first selected control is a picture box or an image.
std::vector<PopupEntry> PasteToEntries(ServerState& state, int16_t count, PasteTarget target);

// True for a window that is still one of the IDE's code windows or form designers.
bool IsPasteTarget(ServerState& state, win::HWND hwnd);

// The deferred end of the pop-up: a window (or MoreWindowsChoice, which asks for one first)
// gets the focus and the IDE's Paste. A window that is gone, or no longer a code or form window
// of the IDE, gets nothing.
void PasteIntoChosenWindow(ServerState& state, int32_t choice, PasteTarget target);

} // namespace server::utilities
