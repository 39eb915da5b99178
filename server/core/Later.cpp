// Placeholders for the tools that are not in the server yet (see Later.h).
#include "server/core/Later.h"

namespace server {

namespace toolbar {
void LoadToolbarForm(ServerState&) { }
void WatchToolbox(ServerState&) { }
void ShowToolbarForm(ServerState&, bool) { }
void DockRows(ServerState&) { }
void WatchToolWindows(ServerState&) { }
void StartHooksAndTimer(ServerState&) { }
void ShowToolWindowButtons(ServerState&) { }
void StopTimer(ServerState&) { }
void RemoveContextMenuEntries(ServerState&) { }
void ReleaseMainWindow(ServerState&) { }
void UnloadToolbarForm(ServerState&) { }
void ReleaseTooltipWindow(ServerState&) { }
void EnterModalBracket(ServerState&) { }
void LeaveModalBracket(ServerState&) { }
} // namespace toolbar

namespace layout {
void LoadPaletteHidden(ServerState&) { }
void ClearAlignmentMemory(ServerState&) { }
void ReleaseAlignmentMemory(ServerState&) { }
} // namespace layout

namespace codeman {
void ShowCodeManager(ServerState&) { }
} // namespace codeman

namespace picture {
void UnloadCapture(ServerState&) { }
} // namespace picture

namespace utilities {
void CreateBookmarkManager(ServerState&) { }
void LoadTipOfTheDay(ServerState&) { }
} // namespace utilities

} // namespace server
