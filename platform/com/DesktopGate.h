// Automation's view of the window system: its processes, their UI threads and their modal loops.
#pragma once

#include "platform/com/ProcessGate.h"
#include "platform/win/Desktop.h"

namespace com {

// Each query and call is passed straight to the win::Desktop it wraps, so the current thread, the
// process threads and the modal depths that automation sees are the desktop's own.
class DesktopGate final : public ProcessGate {
public:
    explicit DesktopGate(win::Desktop& desktop)
        : m_desktop(desktop)
    {
    }

    ThreadId CurrentThread() const override { return m_desktop.GetCurrentThreadId(); }
    ProcessId CurrentProcess() const override { return m_desktop.GetCurrentProcessId(); }
    ThreadId ThreadOfProcess(ProcessId process) const override { return m_desktop.GetProcessThread(process); }
    bool IsProcessAlive(ProcessId process) const override { return m_desktop.IsProcessAlive(process); }
    int ModalDepth(ThreadId thread) const override { return m_desktop.ModalDepth(thread); }
    void RunOnThread(ThreadId callee, ThreadTask task) override;
    vb::Expected<StartedProcess> StartProcess(const ProgramIdentity& program) override;
    void EndProcess(ProcessId process) override;

private:
    // Held by reference: the desktop must outlive the gate and every call made through it.
    win::Desktop& m_desktop;
};

} // namespace com
