// What the server program runs on: the machine's window system, files, registry and automation.
#pragma once

namespace win {
class Desktop;
}
namespace fs {
class FileSystem;
}
namespace reg {
class Registry;
class Profile;
}
namespace com {
class Runtime;
}

namespace server {

// Owned by the host; everything outlives the server process.
struct ServerEnvironment {
    win::Desktop& desktop;
    fs::FileSystem& files;
    reg::Registry& registry;
    reg::Profile& profile;
    com::Runtime& automation;
};

} // namespace server
