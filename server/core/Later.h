// Call sites of the start-up, the shut-down and the Connector whose work belongs to tools that
// are not in the server yet. Each function is a placeholder that does nothing (or the least that
// keeps the start-up and shut-down sound) until its tool's module takes it over.
#pragma once

namespace server {

class ServerState;

namespace utilities {
// FIXME: create the bookmark manager.
void CreateBookmarkManager(ServerState& state);
// FIXME: load the Tip of the Day window.
void LoadTipOfTheDay(ServerState& state);
} // namespace utilities

} // namespace server
