// Registering the add-in library and the server program with automation.
#include "apps/Install.h"

#include "bridge/DesktopUi.h"
#include "server/codeman/CodeForm.h"
#include "server/core/Environment.h"
#include "server/core/Program.h"
#include "server/generators/frmMsgBox.h"
#include "server/layout/AlignPal.h"
#include "server/layout/TabOrder.h"
#include "server/picture/Picture.h"
#include "server/toolbar/TWKMain.h"
#include "server/utilities/Utilities.h"

namespace apps {

std::expected<void, std::string> InstallTarnwick(InstallTargets targets,
    std::function<void(const std::shared_ptr<server::ServerState>&)> onServerStarted)
{
    // The add-in library is registered before the server program, so a failure here stops the
    // install with nothing of the server written. A nonzero result from InstallLibrary is the
    // error, and its code goes into the message.
    if (int32_t registered = bridge::InstallLibrary(targets.automation, targets.desktop, &targets.files); registered != 0)
        return std::unexpected("the add-in library could not be registered (error " + std::to_string(registered) + ")");
    server::ServerEnvironment environment {targets.desktop, targets.files, targets.registry, targets.profile, targets.automation};
    // The tool libraries are passed to InstallProgram as one list in this order: toolbar,
    // utilities, alignment, tab order, code manager, generators and picture. The server program
    // then carries exactly these.
    std::vector<server::ToolLibrary> libraries {server::toolbar::InstallToolbar, server::utilities::InstallUtilities,
        server::layout::InstallAlignment, server::layout::InstallTabOrder, server::codeman::InstallCodeManager,
        server::generators::InstallGenerators, server::picture::InstallPicture};
    // onServerStarted is moved into the registration, so each server process started later calls
    // it with its own state.
    if (!server::InstallProgram(environment, std::move(onServerStarted), std::move(libraries)))
        return std::unexpected(std::string("the server program could not be registered"));
    return {};
}

} // namespace apps
