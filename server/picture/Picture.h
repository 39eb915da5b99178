// The picture tools in the server: the Zoom window and the Picture Capture window.
#pragma once

namespace server {
class ServerState;
}

namespace server::picture {

// Fills the picture tools' entries of the tool table for one server process: the palette's Zoom
// button, the toolbar's Picture Capture button and menu command, and the shut-down's unloading of
// the capture window.
void InstallPicture(ServerState& state);

} // namespace server::picture
