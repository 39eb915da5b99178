// The utilities' entries in the tool table.
#include "server/utilities/Utilities.h"

#include "server/core/ServerState.h"
#include "server/utilities/BookmarkMgr.h"
#include "server/utilities/Comments.h"
#include "server/utilities/Saving.h"
#include "server/utilities/Options.h"
#include "server/utilities/ProgMan.h"
#include "server/utilities/TipODay.h"
#include "server/utilities/UtilitiesState.h"
#include "server/utilities/WindowList.h"

namespace server::utilities {

// Buttons are called at once with their int16_t argument ignored, while each menu command is split
// in two: tools.commands only queues its id through RunLater, and the work stored under the same
// id in deferredCommands runs when that queued event comes back. Every entry captures `state` by
// reference, so it must outlive the tool table.
void InstallUtilities(ServerState& state)
{
    UtilitiesState& utilities = UtilitiesState::Of(state);
    ToolTable& tools = state.Tools();
    // Turns a function of the server state into a callable with no arguments bound to this state,
    // so the table below can hold plain functions and captureless lambdas alike.
    auto action = [&state](void (*member)(ServerState&)) { return [&state, member] { member(state); }; };

    tools.buttons["ID_COMMENT"] = [&state](int16_t) { CommentBtn(state); };
    tools.buttons["ID_CASCWINDOWS"] = [&state](int16_t) { CascadeBtn(state); };
    tools.buttons["ID_TILEWINDOWS"] = [&state](int16_t) { TileBtn(state); };
    tools.buttons["ID_CLOSEWINDOWS"] = [&state](int16_t) { CloseBtn(state); };

    // The menus' commands arrive while the IDE dispatches them: each runs after that.
    const std::pair<int, void (*)(ServerState&)> commands[] = {
        {10014, CommentBtn}, {10015, InsertHeaderComments}, {10016, InsertRevisionComments}, {10031, TileBtn},
        {10032, CloseBtn}, {10033, CascadeBtn}, {MoreWindowsCommand, MoreWindows},
        {10020, [](ServerState& s) { SetBookmarkBtn(s, 0); }}};
    for (const auto& [id, member] : commands) {
        utilities.deferredCommands[id] = action(member);
        tools.commands[id] = [&utilities, id] { utilities.RunLater(id); };
    }
    // List entry n gets command ListCommandBase + n, so 10081 activates entry 2; the base itself
    // gives entry 0, which ActivateListedWindow ignores.
    for (int id = ListCommandBase; id <= LastListCommand; ++id) {
        utilities.deferredCommands[id] = [&state, id] { ActivateListedWindow(state, id - ListCommandBase); };
        tools.commands[id] = [&utilities, id] { utilities.RunLater(id); };
    }
    tools.state.appendWindows = [&state](int16_t kind, uintptr_t menu) {
        AppendWindowsToPopupMenu(state, kind, static_cast<win::HMENU>(menu));
    };
    InstallBookmarks(state);
    tools.state.showSaving = [&state](bool show) { ShowSaving(state, show); };
    InstallRunPrograms(state);
    InstallTipOfTheDay(state);
    InstallOptions(state);
}

} // namespace server::utilities
