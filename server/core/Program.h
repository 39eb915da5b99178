// The server program: TARNWICK.EXE, an out-of-process automation server whose one creatable class
// is the Connector.
#pragma once

#include "server/core/Environment.h"
#include "server/core/ToolTable.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace server {

inline constexpr std::string_view ProgramPath = "C:\\TARNWICK\\TARNWICK.EXE";
inline constexpr std::string_view ProgramDir = "C:\\TARNWICK";
inline constexpr std::string_view ConnectorClsid = "{5A3C2B10-7E41-4D6A-9B0C-3E8F1D2A4C01}";
inline constexpr int VersionMajor = 1;
inline constexpr int VersionMinor = 0;
inline constexpr int VersionRevision = 0;

class ServerState;

// Makes the program known to automation at its path and registers its class, so that
// CreateObject("Tarnwick.Connector") starts it in a process of its own. Each started process
// gets its own server state, handed to onProcessStarted (the host wires the message boxes and
// help to its shell there). The tool libraries fill their entries of each process's tool table
// before that. False when the class could not be registered.
bool InstallProgram(ServerEnvironment environment,
    std::function<void(const std::shared_ptr<ServerState>&)> onProcessStarted = {},
    std::vector<ToolLibrary> libraries = {});

} // namespace server
