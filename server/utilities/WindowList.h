// The window menu the server gives the IDE: the numbered lists of code and form windows in the
// server menu's "&Windows" and the context menus' "&Window" submenus, choosing an entry, the
// Activate Window dialog behind "&More Windows...", and cascading, tiling and closing the IDE's
// windows.
#pragma once

#include "platform/win/Types.h"
#include "server/core/IdeWindows.h"

#include <cstdint>
#include <string>
#include <vector>

namespace win {
class Desktop;
}
namespace server {
class ServerState;
}

namespace server::utilities {

// The command of the first list entry is ListCommandBase + 1.
inline constexpr int ListCommandBase = 10079;
inline constexpr int LastListCommand = 10099;
inline constexpr int MoreWindowsCommand = 10038;
// A list shows at most this many windows, then "&More Windows...".
inline constexpr int MaxListEntries = 9;
inline constexpr std::string_view CodeMark = "       [Code]";
inline constexpr std::string_view FormMark = "       [Form]";

// Which menu a list fills.
enum class WindowMenu : int16_t {
    DesignCode = 1, // "&Window" of the code window's context menu in design mode
    Designer = 2,   // "&Window" of the form designer's context menu
    ServerMenu = 3, // "&Windows" of the server's menu (any other value too)
    BreakCode = 4,  // "&Window" of the code window's context menu in break mode
};

struct ListedWindow {
    win::HWND hwnd = 0;
    std::string caption; // at most 79 characters, up to its first NUL
};

// The windows of a list with their captions, in ascending order of caption by plain character
// comparison; windows of the same caption keep their order.
std::vector<ListedWindow> SortedByCaption(win::Desktop& desktop, const WindowList& list);

// The procedure a code window shows, from its object and procedure lists: "General
// Declarations", object_procedure for an event procedure, or procedure() for a general one.
std::string ProcedureName(win::Desktop& desktop, win::HWND codeWindow);

// Refills the menu below its fixed entries with the code windows, then, when all of them fitted,
// the form windows; the active window's entry is checked.
void AppendWindowsToPopupMenu(ServerState& state, int16_t mnuType, win::HMENU menu);
// Command ListCommandBase + n: focuses list entry n and shows its window normal. A number that
// names no entry of the last list does nothing.
void ActivateListedWindow(ServerState& state, int n);
// "&More Windows...": the Activate Window dialog with every code and form window, the first of
// the active window's kind selected; the window chosen gets the focus.
void MoreWindows(ServerState& state);

// The code windows that are not minimised, one title bar apart, the topmost in front, from the
// left screen edge below the IDE main window.
void CascadeBtn(ServerState& state);
// The code windows that are not minimised in full-width strips below the IDE main window, each
// an equal share of the room there.
void TileBtn(ServerState& state);
// Closes the form designers and code windows, hides the IDE's tool windows, closes its debug
// window and object browser and unloads the server's forms but the toolbar.
void CloseBtn(ServerState& state);

} // namespace server::utilities
