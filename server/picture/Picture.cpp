// The picture tools' entries of the tool table.
#include "server/picture/Picture.h"

#include "server/core/ServerState.h"
#include "server/picture/ZoomFrm.h"
#include "server/picture/frmScreenCapture.h"

namespace server::picture {

void InstallPicture(ServerState& state)
{
    ToolTable& tools = state.Tools();
    tools.state.showZoom = [&state] { ShowZoom(state); };
    tools.buttons["ID_PICCAP"] = [&state](int16_t) { ShowPictureCapture(state); };
    tools.picture.unloadCapture = [&state] { UnloadPictureCapture(state); };
}

} // namespace server::picture
