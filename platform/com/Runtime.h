// Object creation by ProgID, server processes, and the proxies that carry calls between processes.
#pragma once

#include "platform/com/ClassRegistry.h"
#include "platform/com/ProcessGate.h"
#include "platform/vb/Dispatch.h"
#include "platform/vb/Variant.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace com {

class Runtime;
struct RuntimeCore;

// What automation keeps per process: the application object's busy texts, the class factories a
// server program registered, and how many references other processes hold on its objects.
class ProcessInfo {
public:
    ProcessId Id() const { return m_id; }

    // Shown by the process's automation layer when one of its calls into another process cannot
    // go through: rejected as busy, or still pending.
    const std::string& OleServerBusyMsgText() const { return m_serverBusyText; }
    void SetOleServerBusyMsgText(std::string text) { m_serverBusyText = std::move(text); }
    const std::string& OleRequestPendingMsgText() const { return m_requestPendingText; }
    void SetOleRequestPendingMsgText(std::string text) { m_requestPendingText = std::move(text); }

    // True for a process that automation started to run a server program.
    bool IsServerProcess() const { return m_serverProgram != nullptr; }
    bool HasEnded() const { return m_ended; }
    // References to this process's objects held by other processes (one per proxy).
    int ExternalReferences() const { return m_externalReferences; }

private:
    friend class Runtime;
    friend struct RuntimeCore;
    friend class ServerContext;
    friend class Proxy;

    ProcessId m_id = NoProcess;
    std::string m_serverBusyText;
    std::string m_requestPendingText;
    const ServerProgram* m_serverProgram = nullptr;
    bool m_ended = false;
    int m_externalReferences = 0;
    int m_modalLoopsServingCalls = 0;
    std::vector<std::pair<std::string, ClassFactory>> m_classObjects; // by CLSID
    std::vector<std::shared_ptr<void>> m_moduleState;
};

// Handed to a server program's entry, which runs on the new process's thread.
class ServerContext {
public:
    ProcessId Process() const { return m_info.Id(); }
    ProcessInfo& App() { return m_info; }
    Runtime& Automation() { return m_runtime; }

    // Makes a class of this program creatable from other processes.
    void RegisterClassObject(std::string_view clsid, ClassFactory factory);
    // Keeps the program's module-wide state alive until its process ends.
    void KeepAlive(std::shared_ptr<void> state);

private:
    friend class Runtime;
    ServerContext(Runtime& runtime, ProcessInfo& info)
        : m_runtime(runtime)
        , m_info(info)
    {
    }
    Runtime& m_runtime;
    ProcessInfo& m_info;
};

class Runtime {
public:
    Runtime(ProcessGate& gate, reg::Registry& registry);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Makes a library or a server program known by its path, as if it were on disk.
    void AddLibrary(std::string path, std::shared_ptr<Library> library);
    void AddProgram(ServerProgram program);

    // Registration through the library's entry points, or of a program's classes.
    int32_t RegisterLibrary(std::string_view path);
    int32_t UnregisterLibrary(std::string_view path);
    bool RegisterProgram(std::string_view path);
    bool UnregisterProgram(std::string_view path);

    // Creates an object of the class registered under progId, for the current process. An
    // in-process class is made in the caller's process; an out-of-process class is made in its
    // server's process (started when none runs) and reaches the caller as a proxy. Error 429
    // when the class cannot be found or made.
    vb::Expected<std::shared_ptr<vb::Object>> CreateObject(std::string_view progId);

    ProcessId CurrentProcess() const;
    ProcessInfo& App(ProcessId process);
    ProcessInfo& CurrentApp() { return App(CurrentProcess()); }

    // The process whose thread runs an object's calls: a proxy's home, else the current process.
    ProcessId HomeOf(const std::shared_ptr<vb::Object>& object) const;
    static bool IsProxy(const vb::Object& object);

    ClassRegistry& Classes() { return m_classes; }
    ProcessGate& Gate() { return m_gate; }

    // Called after a server process ended because its last external reference was released.
    void SetOnProcessEnded(std::function<void(ProcessId)> callback);

    // While alive, the current thread serves incoming calls in one more modal loop instead of
    // rejecting them as busy (a splash shown modally while the other process starts up).
    class ServeCallsInModalLoop {
    public:
        explicit ServeCallsInModalLoop(Runtime& runtime);
        ~ServeCallsInModalLoop();
        ServeCallsInModalLoop(const ServeCallsInModalLoop&) = delete;
        ServeCallsInModalLoop& operator=(const ServeCallsInModalLoop&) = delete;

    private:
        ProcessInfo& m_app;
    };

private:
    vb::Expected<std::shared_ptr<vb::Object>> CreateInProcess(const ClassLocation& location);
    vb::Expected<std::shared_ptr<vb::Object>> CreateOutOfProcess(const ClassLocation& location);
    ProcessInfo* RunningServer(const ServerProgram& program, std::string_view clsid);

    ProcessGate& m_gate;
    ClassRegistry m_classes;
    std::shared_ptr<RuntimeCore> m_core;
    std::map<std::string, std::shared_ptr<Library>> m_libraries; // by folded path
    std::map<std::string, std::unique_ptr<ServerProgram>> m_programs; // by folded path
};

} // namespace com
