// What a fresh installation puts on the machine besides its files: the add-in library the IDE
// loads and the server program it starts, both known to automation.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <string>

namespace com {
class Runtime;
}
namespace fs {
class FileSystem;
}
namespace reg {
class Registry;
class Profile;
}
namespace win {
class Desktop;
}
namespace server {
class ServerState;
}

namespace apps {

struct InstallTargets {
    win::Desktop& desktop;
    fs::FileSystem& files;
    reg::Registry& registry;
    reg::Profile& profile;
    com::Runtime& automation;
};

// Registers TWKSup.AddIn (the library in the IDE's process, with its splash forms and boxes on
// the desktop) and Tarnwick.Connector (the server program, started in a process of its own on
// first use). onServerStarted sees each server process's state as the process starts.
std::expected<void, std::string> InstallTarnwick(InstallTargets targets,
    std::function<void(const std::shared_ptr<server::ServerState>&)> onServerStarted = {});

} // namespace apps
