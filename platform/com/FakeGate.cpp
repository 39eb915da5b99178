// Processes and threads kept in maps, with a stack of threads for nested calls.
#include "platform/com/FakeGate.h"

#include <algorithm>
#include <cassert>

namespace com {

StartedProcess FakeGate::AddProcess(ProgramIdentity identity)
{
    // Ids come from counters starting at 100 and 1000, so the first process is {100, 1000} and the
    // next {101, 1001}; the counters only grow, so no id is handed out twice.
    StartedProcess started {m_nextProcess++, m_nextThread++};
    m_processes[started.process] = Process {std::move(identity), started.thread, true};
    m_threads[started.thread] = Thread {started.process, 0};
    // Only while no thread is current yet: after the first AddProcess the stack is {1000}, and
    // later processes leave it alone.
    if (m_threadStack.front() == NoThread)
        m_threadStack.front() = started.thread;
    return started;
}

void FakeGate::SetCurrentThread(ThreadId thread)
{
    // A stack of size one means no RunOnThread is running, and its bottom entry is what
    // CurrentThread returns.
    assert(m_threadStack.size() == 1 && "the current thread changes only outside nested calls");
    m_threadStack.front() = thread;
}

void FakeGate::EnterModalLoop(ThreadId thread)
{
    ++m_threads.at(thread).modalDepth;
}

void FakeGate::LeaveModalLoop(ThreadId thread)
{
    Thread& t = m_threads.at(thread);
    assert(t.modalDepth > 0 && "left a modal loop that was never entered");
    --t.modalDepth;
}

bool FakeGate::IsWaitingInCall(ThreadId thread) const
{
    // The top entry is the running thread, so only the entries below it count: with the stack
    // {1000, 1001}, 1000 is waiting and 1001 is not.
    return std::find(m_threadStack.begin(), m_threadStack.end() - 1, thread) != m_threadStack.end() - 1;
}

const ProgramIdentity* FakeGate::Identity(ProcessId process) const
{
    auto it = m_processes.find(process);
    return it == m_processes.end() ? nullptr : &it->second.identity;
}

ThreadId FakeGate::CurrentThread() const
{
    return m_threadStack.back();
}

ProcessId FakeGate::CurrentProcess() const
{
    auto it = m_threads.find(CurrentThread());
    // Before any process exists the stack holds NoThread, so this gives NoProcess.
    return it == m_threads.end() ? NoProcess : it->second.process;
}

ThreadId FakeGate::ThreadOfProcess(ProcessId process) const
{
    auto it = m_processes.find(process);
    return it == m_processes.end() ? NoThread : it->second.thread;
}

bool FakeGate::IsProcessAlive(ProcessId process) const
{
    auto it = m_processes.find(process);
    return it != m_processes.end() && it->second.alive;
}

int FakeGate::ModalDepth(ThreadId thread) const
{
    auto it = m_threads.find(thread);
    return it == m_threads.end() ? 0 : it->second.modalDepth;
}

void FakeGate::RunOnThread(ThreadId callee, ThreadTask task)
{
    // The callee is current until the task returns, and the pop makes the caller current again.
    m_threadStack.push_back(callee);
    task();
    m_threadStack.pop_back();
}

vb::Expected<StartedProcess> FakeGate::StartProcess(const ProgramIdentity& program)
{
    return AddProcess(program);
}

void FakeGate::EndProcess(ProcessId process)
{
    auto it = m_processes.find(process);
    // An ended process keeps its entries, so Identity and ThreadOfProcess still answer for it, and
    // only IsProcessAlive turns false.
    if (it != m_processes.end())
        it->second.alive = false;
}

} // namespace com
