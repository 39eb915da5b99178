// Registering the add-in library and the server program with automation.
#include "apps/Install.h"

#include "bridge/DesktopUi.h"
#include "server/codeman/CodeForm.h"
#include "server/core/Environment.h"
#include "server/core/Program.h"
#include "server/toolbar/TWKMain.h"

namespace apps {

std::expected<void, std::string> InstallTarnwick(InstallTargets targets,
    std::function<void(const std::shared_ptr<server::ServerState>&)> onServerStarted)
{
    if (int32_t registered = bridge::InstallLibrary(targets.automation, targets.desktop, &targets.files); registered != 0)
        return std::unexpected("the add-in library could not be registered (error " + std::to_string(registered) + ")");
    server::ServerEnvironment environment {targets.desktop, targets.files, targets.registry, targets.profile, targets.automation};
    if (!server::InstallProgram(environment, std::move(onServerStarted), {server::toolbar::InstallToolbar, server::codeman::InstallCodeManager}))
        return std::unexpected(std::string("the server program could not be registered"));
    return {};
}

} // namespace apps
