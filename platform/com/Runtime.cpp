// Creation by ProgID, server process lifetime, and proxies that switch threads for every call.
#include "platform/com/Runtime.h"

#include "platform/com/Members.h"
#include "platform/com/Wire.h"

#include <cassert>
#include <cctype>

namespace com {

namespace {

std::string FoldPath(std::string_view path)
{
    std::string folded(path);
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

vb::CallResult Disconnected()
{
    return Raise(462, "The remote server machine does not exist or is unavailable");
}

// A message that arrived damaged: the call is lost, as when the channel breaks.
vb::CallResult CallFailed()
{
    return Raise(440, "Automation error");
}

} // namespace

// The state that proxies share with the runtime. Proxies may outlive the runtime (held in some
// variable the test or the program destroys later); they then only let go of their object.
struct RuntimeCore : std::enable_shared_from_this<RuntimeCore> {
    explicit RuntimeCore(ProcessGate& gate)
        : gate(gate)
    {
    }

    ProcessInfo& App(ProcessId process)
    {
        std::unique_ptr<ProcessInfo>& info = processes[process];
        if (!info) {
            info = std::make_unique<ProcessInfo>();
            info->m_id = process;
        }
        return *info;
    }

    // What the receiver may call for an object sent from one process to another: its own objects
    // come home unwrapped, every other object becomes a proxy to its home.
    std::shared_ptr<vb::Object> MarshalObject(const std::shared_ptr<vb::Object>& object, ProcessId from, ProcessId to);

    void ReleaseReference(ProcessInfo& home);
    void EndServerProcess(ProcessInfo& info);

    ProcessGate& gate;
    bool alive = true;
    std::map<ProcessId, std::unique_ptr<ProcessInfo>> processes;
    std::function<void(ProcessId)> onProcessEnded;
};

// Stands for an object of another process. Calls run on the home process's thread; the caller
// waits in its outgoing call and serves whatever comes back to it meanwhile.
class Proxy final : public vb::Object {
public:
    Proxy(std::shared_ptr<RuntimeCore> core, std::shared_ptr<vb::Object> target, ProcessInfo& home)
        : m_core(std::move(core))
        , m_target(std::move(target))
        , m_home(home)
        , m_homeThread(m_core->gate.ThreadOfProcess(home.Id()))
    {
        ++m_home.m_externalReferences;
    }

    ~Proxy() override
    {
        RuntimeCore& core = *m_core;
        if (core.alive && !m_home.m_ended && core.gate.IsProcessAlive(m_home.Id())
            && core.gate.CurrentThread() != m_homeThread) {
            // The object's owner lets go of it on its own thread: its clean-up may run code there.
            core.gate.RunOnThread(m_homeThread, [this] { m_target.reset(); });
        } else {
            m_target.reset();
        }
        if (core.alive)
            core.ReleaseReference(m_home);
    }

    vb::CallResult Invoke(std::string_view member, vb::CallKind kind, std::span<vb::Arg> args) override
    {
        RuntimeCore& core = *m_core;
        if (!core.alive || m_home.m_ended || !core.gate.IsProcessAlive(m_home.Id()))
            return Disconnected();
        ThreadId caller = core.gate.CurrentThread();
        if (caller == m_homeThread)
            return m_target->Invoke(member, kind, args);
        if (core.gate.ModalDepth(m_homeThread) > m_home.m_modalLoopsServingCalls)
            return StatusOnly(vb::CallStatus::Busy);

        // The call crosses as a message: the callee works on its own copies of the arguments, and
        // the reply brings back the result and the new values of the by-reference arguments.
        ProcessId client = core.gate.CurrentProcess();
        ProcessId home = m_home.Id();
        wire::Message request = wire::EncodeCall(member, kind, args,
            [&](const std::shared_ptr<vb::Object>& object) { return core.MarshalObject(object, client, home); });
        wire::Message reply;
        bool delivered = true;
        core.gate.RunOnThread(m_homeThread, [&] {
            std::string received;
            wire::Deliver(request.bytes, received);
            wire::ReceivedCall call;
            if (!wire::DecodeCall(received, request.objects, call)) {
                delivered = false;
                return;
            }
            request.objects.clear(); // the callee's references now live in its own arguments
            vb::CallResult result = m_target->Invoke(call.member, call.kind, call.args);
            reply = wire::EncodeReply(result, call,
                [&](const std::shared_ptr<vb::Object>& object) { return core.MarshalObject(object, home, client); });
        });
        std::string received;
        wire::Deliver(reply.bytes, received);
        vb::CallResult result;
        if (!delivered || !wire::DecodeReply(received, reply.objects, args, result))
            return CallFailed();
        return result;
    }

    const std::shared_ptr<vb::Object>& Target() const { return m_target; }
    ProcessInfo& Home() const { return m_home; }

private:
    std::shared_ptr<RuntimeCore> m_core;
    std::shared_ptr<vb::Object> m_target;
    ProcessInfo& m_home;
    ThreadId m_homeThread;
};

std::shared_ptr<vb::Object> RuntimeCore::MarshalObject(const std::shared_ptr<vb::Object>& object, ProcessId from, ProcessId to)
{
    if (auto* proxy = dynamic_cast<Proxy*>(object.get())) {
        if (proxy->Home().Id() == to)
            return proxy->Target();
        return std::make_shared<Proxy>(shared_from_this(), proxy->Target(), proxy->Home());
    }
    return std::make_shared<Proxy>(shared_from_this(), object, App(from));
}

void RuntimeCore::ReleaseReference(ProcessInfo& home)
{
    assert(home.m_externalReferences > 0 && "a proxy released more than it took");
    // FIXME: a release that comes while the server's thread still waits in an outgoing call (the
    // client lets go from inside a call the server made) ends the process under that call; the end
    // should wait until the server's thread is back in its own loop.
    if (--home.m_externalReferences == 0 && home.IsServerProcess() && !home.m_ended)
        EndServerProcess(home);
}

void RuntimeCore::EndServerProcess(ProcessInfo& info)
{
    info.m_ended = true;
    ProcessId process = info.Id();
    if (gate.IsProcessAlive(process)) {
        // The program's own state goes first, on its thread, while its windows still exist.
        gate.RunOnThread(gate.ThreadOfProcess(process), [&] {
            auto classObjects = std::move(info.m_classObjects);
            auto moduleState = std::move(info.m_moduleState);
        });
        gate.EndProcess(process);
    }
    if (onProcessEnded)
        onProcessEnded(process);
}

void ServerContext::RegisterClassObject(std::string_view clsid, ClassFactory factory)
{
    for (auto& [registered, existing] : m_info.m_classObjects) {
        if (NameEquals(registered, clsid)) {
            existing = std::move(factory);
            return;
        }
    }
    m_info.m_classObjects.emplace_back(std::string(clsid), std::move(factory));
}

void ServerContext::KeepAlive(std::shared_ptr<void> state)
{
    m_info.m_moduleState.push_back(std::move(state));
}

Runtime::Runtime(ProcessGate& gate, reg::Registry& registry)
    : m_gate(gate)
    , m_classes(registry)
    , m_core(std::make_shared<RuntimeCore>(gate))
{
}

Runtime::~Runtime()
{
    // Whatever the server programs still keep goes now; proxies that outlive the runtime only let
    // go of their objects.
    m_core->alive = false;
    auto processes = std::move(m_core->processes);
    processes.clear();
}

void Runtime::AddLibrary(std::string path, std::shared_ptr<Library> library)
{
    m_libraries[FoldPath(path)] = std::move(library);
}

void Runtime::AddProgram(ServerProgram program)
{
    std::string key = FoldPath(program.path);
    m_programs[key] = std::make_unique<ServerProgram>(std::move(program));
}

int32_t Runtime::RegisterLibrary(std::string_view path)
{
    auto it = m_libraries.find(FoldPath(path));
    if (it == m_libraries.end())
        return SELFREG_E_CLASS;
    return it->second->DllRegisterServer(m_classes, path);
}

int32_t Runtime::UnregisterLibrary(std::string_view path)
{
    auto it = m_libraries.find(FoldPath(path));
    if (it == m_libraries.end())
        return SELFREG_E_CLASS;
    return it->second->DllUnregisterServer(m_classes);
}

bool Runtime::RegisterProgram(std::string_view path)
{
    auto it = m_programs.find(FoldPath(path));
    if (it == m_programs.end())
        return false;
    bool allWritten = true;
    for (const ClassInfo& info : it->second->classes)
        allWritten = m_classes.RegisterClass(info, ServerKind::LocalServer, it->second->path) && allWritten;
    return allWritten;
}

bool Runtime::UnregisterProgram(std::string_view path)
{
    auto it = m_programs.find(FoldPath(path));
    if (it == m_programs.end())
        return false;
    bool allRemoved = true;
    for (const ClassInfo& info : it->second->classes)
        allRemoved = m_classes.UnregisterClass(info) && allRemoved;
    return allRemoved;
}

vb::Expected<std::shared_ptr<vb::Object>> Runtime::CreateObject(std::string_view progId)
{
    std::optional<ClassLocation> location = m_classes.Find(progId);
    if (!location)
        return std::unexpected(CannotCreateObject());
    if (location->kind == ServerKind::InProcess)
        return CreateInProcess(*location);
    return CreateOutOfProcess(*location);
}

vb::Expected<std::shared_ptr<vb::Object>> Runtime::CreateInProcess(const ClassLocation& location)
{
    auto it = m_libraries.find(FoldPath(location.serverPath));
    if (it == m_libraries.end())
        return std::unexpected(CannotCreateObject());
    vb::Expected<ClassFactory> factory = it->second->DllGetClassObject(location.clsid);
    if (!factory || !*factory)
        return std::unexpected(CannotCreateObject());
    auto made = (*factory)();
    if (made && !*made)
        return std::unexpected(CannotCreateObject());
    return made;
}

ProcessInfo* Runtime::RunningServer(const ServerProgram& program, std::string_view clsid)
{
    for (auto& [process, info] : m_core->processes) {
        if (info->m_serverProgram != &program || info->m_ended || !m_gate.IsProcessAlive(process))
            continue;
        for (const auto& [registered, factory] : info->m_classObjects) {
            if (NameEquals(registered, clsid))
                return info.get();
        }
    }
    return nullptr;
}

vb::Expected<std::shared_ptr<vb::Object>> Runtime::CreateOutOfProcess(const ClassLocation& location)
{
    auto programIt = m_programs.find(FoldPath(location.serverPath));
    if (programIt == m_programs.end())
        return std::unexpected(CannotCreateObject());
    const ServerProgram& program = *programIt->second;
    ProcessId client = CurrentProcess();

    ProcessInfo* server = RunningServer(program, location.clsid);
    if (!server) {
        vb::Expected<StartedProcess> started = m_gate.StartProcess(program.identity);
        if (!started)
            return std::unexpected(CannotCreateObject());
        server = &App(started->process);
        server->m_serverProgram = &program;
        if (program.entry) {
            ServerContext context(*this, *server);
            m_gate.RunOnThread(started->thread, [&] { program.entry(context); });
        }
    }

    ClassFactory factory;
    for (const auto& [registered, classFactory] : server->m_classObjects) {
        if (NameEquals(registered, location.clsid))
            factory = classFactory;
    }
    vb::Expected<std::shared_ptr<vb::Object>> made = std::unexpected(CannotCreateObject());
    if (factory)
        m_gate.RunOnThread(m_gate.ThreadOfProcess(server->Id()), [&] { made = factory(); });
    if (!made || !*made) {
        // A server that made nothing for anybody has no reason to keep running.
        if (server->m_externalReferences == 0 && !server->m_ended)
            m_core->EndServerProcess(*server);
        if (made)
            return std::unexpected(CannotCreateObject());
        return made;
    }
    return m_core->MarshalObject(*made, server->Id(), client);
}

ProcessId Runtime::CurrentProcess() const
{
    return m_gate.CurrentProcess();
}

ProcessInfo& Runtime::App(ProcessId process)
{
    return m_core->App(process);
}

ProcessId Runtime::HomeOf(const std::shared_ptr<vb::Object>& object) const
{
    if (auto* proxy = dynamic_cast<const Proxy*>(object.get()))
        return proxy->Home().Id();
    return CurrentProcess();
}

bool Runtime::IsProxy(const vb::Object& object)
{
    return dynamic_cast<const Proxy*>(&object) != nullptr;
}

void Runtime::SetOnProcessEnded(std::function<void(ProcessId)> callback)
{
    m_core->onProcessEnded = std::move(callback);
}

Runtime::ServeCallsInModalLoop::ServeCallsInModalLoop(Runtime& runtime)
    : m_app(runtime.CurrentApp())
{
    ++m_app.m_modalLoopsServingCalls;
}

Runtime::ServeCallsInModalLoop::~ServeCallsInModalLoop()
{
    --m_app.m_modalLoopsServingCalls;
}

} // namespace com
