// Call sites of the start-up, the shut-down and the Connector whose work belongs to tools that
// are not in the server yet. Each function is a placeholder that does nothing (or the least that
// keeps the start-up and shut-down sound) until its tool's module takes it over.
#pragma once

namespace server {

class ServerState;

namespace toolbar {
// FIXME: subclass the tooltip window and enable the state timer (the window hooks are in).
void StartHooksAndTimer(ServerState& state);
// FIXME: disable TWKMain's state timer.
void StopTimer(ServerState& state);
// FIXME: delete the entries the toolbar added to the IDE's context menus, highest position first.
void RemoveContextMenuEntries(ServerState& state);
// FIXME: the modal bracket: disable the IDE's windows and the server's toolbar, menu and palette
// while a modal dialog of the server shows, and enable them again afterwards.
void EnterModalBracket(ServerState& state);
void LeaveModalBracket(ServerState& state);
} // namespace toolbar

namespace layout {
// FIXME: load the alignment palette, hidden.
void LoadPaletteHidden(ServerState& state);
// FIXME: clear the alignment memory and set ID_ALIGNMEM, ID_ALIGNREDO and ID_ALIGNUNDO up.
void ClearAlignmentMemory(ServerState& state);
// FIXME: release the alignment memory at shut-down.
void ReleaseAlignmentMemory(ServerState& state);
} // namespace layout

namespace codeman {
// FIXME: show the Code Manager window modally.
void ShowCodeManager(ServerState& state);
} // namespace codeman

namespace picture {
// FIXME: unload the picture capture window.
void UnloadCapture(ServerState& state);
} // namespace picture

namespace utilities {
// FIXME: create the bookmark manager.
void CreateBookmarkManager(ServerState& state);
// FIXME: load the Tip of the Day window.
void LoadTipOfTheDay(ServerState& state);
} // namespace utilities

} // namespace server
