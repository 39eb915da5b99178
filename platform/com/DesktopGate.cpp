// Calls between simulated processes as nested runs on the window system's threads.
#include "platform/com/DesktopGate.h"

namespace com {

void DesktopGate::RunOnThread(ThreadId callee, ThreadTask task)
{
    // The task is two pointers, small enough for the function wrapper to hold without allocating.
    m_desktop.RunOnThread(callee, [task] { task(); });
}

vb::Expected<StartedProcess> DesktopGate::StartProcess(const ProgramIdentity& program)
{
    win::VersionNumbers version;
    version.major = program.major;
    version.minor = program.minor;
    version.revision = program.revision;
    ProcessId process = m_desktop.CreateProcess(program.name, program.programDir, version);
    ThreadId thread = m_desktop.GetProcessThread(process);
    if (process == NoProcess || thread == NoThread)
        return std::unexpected(vb::MakeError(429, "ActiveX component can't create object"));
    return StartedProcess {process, thread};
}

void DesktopGate::EndProcess(ProcessId process)
{
    m_desktop.TerminateProcess(process, 0);
}

} // namespace com
