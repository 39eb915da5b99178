// The server program's registration and its entry, run in each new server process.
#include "server/core/Program.h"

#include "platform/com/Runtime.h"
#include "server/core/Connector.h"
#include "server/core/ServerState.h"

namespace server {

bool InstallProgram(ServerEnvironment environment, std::function<void(const std::shared_ptr<ServerState>&)> onProcessStarted,
    std::vector<ToolLibrary> libraries)
{
    com::ServerProgram program;
    program.path = std::string(ProgramPath);
    program.identity = {"TARNWICK", std::string(ProgramDir), VersionMajor, VersionMinor, VersionRevision};
    program.classes = {{std::string(ConnectorProgId), std::string(ConnectorClsid), "Tarnwick for Visual Basic"}};
    // The lambda copies the environment, callback and libraries, so each new process runs it with
    // its own state built from the same settings.
    program.entry = [environment, onProcessStarted, libraries](com::ServerContext& context) {
        auto state = std::make_shared<ServerState>(environment,
            ProgramInfo {std::string(ProgramPath), std::string(ProgramDir), VersionMajor, VersionMinor, VersionRevision});
        context.KeepAlive(state);
        // Libraries fill the tool table before onProcessStarted sees the state, and both finish
        // before the class object is registered, so the factory is not available before then.
        for (const ToolLibrary& library : libraries)
            library(*state);
        if (onProcessStarted)
            onProcessStarted(state);
        // Every Connector made by this factory shares the one state of its process.
        context.RegisterClassObject(ConnectorClsid, [state]() -> vb::Expected<std::shared_ptr<vb::Object>> {
            return std::shared_ptr<vb::Object>(std::make_shared<Connector>(state));
        });
    };
    environment.automation.AddProgram(std::move(program));
    // The return value comes from the registration alone.
    return environment.automation.RegisterProgram(ProgramPath);
}

} // namespace server
