// An in-memory stand-in for the window system's processes and threads, for automation's own tests
// and for tests of layers that need two processes without any windows.
#pragma once

#include "platform/com/ProcessGate.h"

#include <map>
#include <vector>

namespace com {

class FakeGate final : public ProcessGate {
public:
    // A process that was not started through automation (the IDE). The first one made becomes
    // the current thread.
    StartedProcess AddProcess(ProgramIdentity identity);
    // Makes a thread current, as when the window system dispatches to it from its pump.
    void SetCurrentThread(ThreadId thread);

    void EnterModalLoop(ThreadId thread);
    void LeaveModalLoop(ThreadId thread);

    // True while the thread waits in an outgoing call somewhere down the stack.
    bool IsWaitingInCall(ThreadId thread) const;
    const ProgramIdentity* Identity(ProcessId process) const;
    int CallDepth() const { return static_cast<int>(m_threadStack.size()) - 1; }

    ThreadId CurrentThread() const override;
    ProcessId CurrentProcess() const override;
    ThreadId ThreadOfProcess(ProcessId process) const override;
    bool IsProcessAlive(ProcessId process) const override;
    int ModalDepth(ThreadId thread) const override;
    void RunOnThread(ThreadId callee, ThreadTask task) override;
    vb::Expected<StartedProcess> StartProcess(const ProgramIdentity& program) override;
    void EndProcess(ProcessId process) override;

private:
    struct Process {
        ProgramIdentity identity;
        ThreadId thread = NoThread;
        bool alive = true;
    };
    struct Thread {
        ProcessId process = NoProcess;
        int modalDepth = 0;
    };

    std::map<ProcessId, Process> m_processes;
    std::map<ThreadId, Thread> m_threads;
    std::vector<ThreadId> m_threadStack {NoThread}; // the bottom entry is the current thread
    ProcessId m_nextProcess = 100;
    ThreadId m_nextThread = 1000;
};

} // namespace com
