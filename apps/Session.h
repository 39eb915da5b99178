// One run of the stand-in IDE: the simulated machine over a root folder (desktop, drives,
// registry, profile files, automation), the dialogs the session answers, and the IDE itself.
#pragma once

#include "apps/Dialogs.h"
#include "apps/RootSetup.h"
#include "ide/Ide.h"
#include "platform/com/DesktopGate.h"
#include "platform/com/Runtime.h"
#include "platform/fs/FileSystem.h"
#include "platform/reg/Profile.h"
#include "platform/reg/Registry.h"
#include "platform/win/Desktop.h"

#include <expected>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace apps {

struct SessionOptions {
    bool realTime = false;
    bool loadAddIns = true;
    std::optional<std::string> project; // a host path or a drive path
};

class Session {
public:
    // Builds the machine over a prepared root; nothing runs until Start.
    Session(const RootLayout& layout, std::ostream& err);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts the IDE (with its add-ins unless told not to) on the project, if one is given.
    // Add-ins that could not be loaded are reported on the error stream; the IDE runs without them.
    std::expected<void, std::string> Start(const SessionOptions& options);

    // A path as a user gives it, as the drive path the simulated machine uses: a drive path
    // ("C:\X\Y.VBP", "d:/x") is kept; a host path inside the root becomes a C: path; any other
    // host path is reached through the drive its folder is mounted on (the first free from D:).
    // The folder of the file must exist.
    std::expected<std::string, std::string> ToDrivePath(const std::string& path);

    win::Desktop& Desktop() { return m_desktop; }
    fs::FileSystem& Files() { return m_files; }
    // The faults a script makes the saves of this session meet.
    fs::FaultInjector& Faults() { return m_faults; }
    reg::Registry& Registry() { return m_registry; }
    reg::Profile& Profile() { return m_profile; }
    com::Runtime& Automation() { return m_automation; }
    const RootLayout& Layout() const { return m_layout; }
    // Null before Start.
    ide::Ide* Ide() { return m_ide.get(); }
    // The server processes started in this session, in the order they started; a process stays
    // listed after it ended.
    const std::vector<win::ProcessId>& ServerProcesses() const { return m_serverProcesses; }

private:
    RootLayout m_layout;
    std::ostream& m_err;
    win::Desktop m_desktop;
    win::Desktop::Scope m_scope {m_desktop};
    fs::FaultInjector m_faults;
    fs::FileSystem m_files {&m_faults};
    reg::Registry m_registry;
    reg::Profile m_profile {m_files};
    com::DesktopGate m_gate {m_desktop};
    com::Runtime m_automation {m_gate, m_registry};
    std::vector<win::ProcessId> m_serverProcesses;
    std::unique_ptr<ide::Ide> m_ide;
};

// True for "C:\..." and "c:/..." style paths.
bool IsDrivePath(std::string_view path);

} // namespace apps
