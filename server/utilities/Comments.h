// The comment tools on the IDE's active code window: the comment toggle, the subroutine header
// and the revision comments. The server cannot reach the window's text: it drives the window
// with the IDE's Cut, Copy and Paste, the clipboard and keystrokes, each finished before the
// next. Each acts only when a code window exists and takes the focus; otherwise it beeps.
#pragma once

#include "server/utilities/CommentText.h"

namespace server {
class ServerState;
}

namespace server::utilities {

// Toggles the marker "':" on the lines of the selection, or on the current line when the
// selection holds no line break. A toggle started while one runs returns at once.
void CommentBtn(ServerState& state);
// Pastes the header template, filled in and made comment lines, above the current procedure.
void InsertHeaderComments(ServerState& state);
// Wraps the selection, or a new empty line above the current one, in the filled-in, commented
// before-revision and after-revision templates.
void InsertRevisionComments(ServerState& state);

// The placeholders' values now: the short date, the long time, the project's file name.
PlaceholderValues CurrentPlaceholderValues(ServerState& state);

} // namespace server::utilities
