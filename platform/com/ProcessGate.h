// What automation needs from the system: processes, their UI threads, and nested calls between them.
#pragma once

#include "platform/vb/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>

namespace com {

using ProcessId = uint32_t;
using ThreadId = uint32_t;

inline constexpr ProcessId NoProcess = 0;
inline constexpr ThreadId NoThread = 0;

// A non-owning reference to a callable, so that a call through the gate allocates nothing. It is
// meant only as a parameter: the callable (even a temporary lambda) outlives the call.
class ThreadTask {
public:
    template<typename F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, ThreadTask> && std::is_invocable_v<F&>)
    ThreadTask(F&& f)
        : m_callable(const_cast<void*>(static_cast<const void*>(std::addressof(f))))
        , m_run([](void* callable) { (*static_cast<std::remove_reference_t<F>*>(callable))(); })
    {
    }

    void operator()() const { m_run(m_callable); }

private:
    void* m_callable;
    void (*m_run)(void*);
};

// How a new process presents itself: its program name, program directory and version.
struct ProgramIdentity {
    std::string name;
    std::string programDir;
    int16_t major = 1;
    int16_t minor = 0;
    int16_t revision = 0;
};

struct StartedProcess {
    ProcessId process = NoProcess;
    ThreadId thread = NoThread;
};

// The seam between automation and the window system. Every simulated process has one UI thread;
// one thread is "current" at a time, and a call into another thread is a nested call on the same
// OS thread.
class ProcessGate {
public:
    virtual ~ProcessGate() = default;

    virtual ThreadId CurrentThread() const = 0;
    virtual ProcessId CurrentProcess() const = 0;
    virtual ThreadId ThreadOfProcess(ProcessId process) const = 0;
    virtual bool IsProcessAlive(ProcessId process) const = 0;

    // How many modal loops (modal forms, message boxes) the thread is running, innermost counted.
    virtual int ModalDepth(ThreadId thread) const = 0;

    // Runs task as the callee thread. The caller stays marked as waiting in an outgoing call, so a
    // call coming back to it while it waits is served nested on the same OS thread.
    virtual void RunOnThread(ThreadId callee, ThreadTask task) = 0;

    virtual vb::Expected<StartedProcess> StartProcess(const ProgramIdentity& program) = 0;
    virtual void EndProcess(ProcessId process) = 0;
};

} // namespace com
