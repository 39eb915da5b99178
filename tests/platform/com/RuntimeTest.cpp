// Creation by ProgID, calls across processes, busy callees and server lifetime, on the fake gate.
#include "platform/com/FakeGate.h"
#include "platform/com/Members.h"
#include "platform/com/Runtime.h"
#include "platform/reg/Registry.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// An object whose members are given as lambdas by the test.
class Scripted : public vb::Object {
public:
    using Member = std::function<vb::CallResult(com::Args)>;
    // Keyed by exact name: std::map lookup is case-sensitive, unlike a member table.
    std::map<std::string, Member> members;

    // The call kind is ignored. An unknown name gives MemberNotFound, and a known one runs its
    // lambda with the arguments wrapped as Args.
    vb::CallResult Invoke(std::string_view member, vb::CallKind, std::span<vb::Arg> args) override
    {
        auto it = members.find(std::string(member));
        if (it == members.end())
            return com::StatusOnly(vb::CallStatus::MemberNotFound);
        return it->second(com::Args(args));
    }
};

// The ProgID, the CLSID and a description.
const com::ClassInfo EngineClass {"Test.Engine", "{6A1D0C2E-0000-4000-8000-000000000001}", "Test engine"};
const char* const EnginePath = "C:\\ENGINE\\ENGINE.EXE";

// Two processes: the "IDE", not started by automation, and a server program with one class whose
// objects can keep a caller's object and call it back.
class RuntimeTest : public ::testing::Test {
protected:
    // The IDE process is added directly to the gate, so automation did not start it. The engine's
    // entry runs once per server start. It counts the start, sets the busy message and registers
    // the factory that makes each engine.
    RuntimeTest()
    {
        ide = gate.AddProcess({"IDE", "C:\\IDE", 4, 0, 0});
        runtime.SetOnProcessEnded([this](com::ProcessId process) { ended.push_back(process); });
        runtime.AddProgram({EnginePath, {"ENGINE", "C:\\ENGINE", 2, 1, 7}, {EngineClass}, [this](com::ServerContext& context) {
            ++entriesRun;
            context.App().SetOleServerBusyMsgText("Please close the modal dialog before Continuing.");
            context.RegisterClassObject(EngineClass.clsid, [this] { return MakeEngine(); });
        }});
        // Registration makes the class creatable by ProgID. The tests below show that a class must
        // be registered, and its program known to the runtime, before CreateObject succeeds.
        runtime.RegisterProgram(EnginePath);
    }

    // Builds one engine. The server-side state, keptByServer, belongs to the fixture and is shared
    // by every engine the test creates.
    vb::Expected<std::shared_ptr<vb::Object>> MakeEngine()
    {
        auto engine = std::make_shared<Scripted>();
        // SelfIsProxy captures a raw pointer. Capturing the shared_ptr would make the engine own a
        // lambda that owns the engine, a cycle that keeps it alive forever.
        Scripted* self = engine.get();
        // Reports the gate's current thread while the call runs, which shows where the call
        // executed.
        engine->members["ThreadId"] = [this](com::Args) { return com::Success(static_cast<int32_t>(gate.CurrentThread())); };
        engine->members["Echo"] = [](com::Args args) { return com::Success(args[0]); };
        engine->members["Fill"] = [](com::Args args) {
            vb::Array* values = args.Array(0);
            for (int32_t i = values->LBound(); i <= values->UBound(); ++i)
                (*values)[i] = vb::Variant::String("item " + std::to_string(i));
            return com::Success();
        };
        // Keeps the object passed as the first argument. Any later argument is ignored.
        engine->members["SetAddInPtr"] = [this](com::Args args) {
            keptByServer = args.Object(0);
            return com::Success();
        };
        // Calls the kept object by the member name given, which makes a nested call back to the
        // object's owner.
        engine->members["AskAddIn"] = [this](com::Args args) { return com::Call(keptByServer, args[0].RawString()); };
        engine->members["ReturnAddIn"] = [this](com::Args) { return com::Success(vb::Variant::Object(keptByServer)); };
        // Each child is another engine made in the same server process.
        engine->members["MakeChild"] = [this](com::Args) { return com::Success(vb::Variant::Object(*MakeEngine())); };
        engine->members["MakeChildInto"] = [this](com::Args args) {
            // Writes the new engine into the caller's by-reference argument.
            args[0] = vb::Variant::Object(*MakeEngine());
            return com::Success();
        };
        engine->members["SelfIsProxy"] = [self](com::Args) { return com::Success(vb::Variant::Bool(com::Runtime::IsProxy(*self))); };
        return std::shared_ptr<vb::Object>(engine);
    }

    // Reads a string value under a path below HKEY_CLASSES_ROOT.
    std::optional<std::string> ClassKey(const std::string& path) { return registry.GetString(reg::HKEY_CLASSES_ROOT, path); }

    std::shared_ptr<vb::Object> CreateEngine()
    {
        // The lower-case ProgID shows that the lookup ignores case. On failure, the error's
        // description is reported and null is returned.
        auto made = runtime.CreateObject("test.engine");
        EXPECT_TRUE(made.has_value()) << (made ? "" : made.error().description);
        return made ? *made : nullptr;
    }

    com::FakeGate gate;
    reg::Registry registry;
    // Declared after gate and registry, so both already exist when the runtime is built with them,
    // because members initialize in declaration order.
    com::Runtime runtime {gate, registry};
    com::StartedProcess ide;
    std::shared_ptr<vb::Object> keptByServer;
    std::vector<com::ProcessId> ended;
    int entriesRun = 0;
};

TEST_F(RuntimeTest, UnknownProgIdCannotBeCreated)
{
    // Neither an unknown ProgID nor an empty one can be created, and both give error 429 with the
    // same description.
    for (const char* progId : {"Nobody.Here", ""}) {
        auto made = runtime.CreateObject(progId);
        ASSERT_FALSE(made.has_value()) << progId;
        EXPECT_EQ(made.error().number, 429) << progId;
        EXPECT_EQ(made.error().description, "ActiveX component can't create object");
    }
    // A class whose program is registered but unknown to the runtime cannot be made either.
    runtime.Classes().RegisterClass({"Gone.Away", "{00000000-0000-0000-0000-00000000000A}", ""}, com::ServerKind::LocalServer, "C:\\GONE.EXE");
    EXPECT_EQ(runtime.CreateObject("Gone.Away").error().number, 429);
}

// Creation starts the server's program in its own process, and the caller gets proxies. That
// process stays alive as long as any reference into it remains, then ends, and the next creation
// starts a new one.
TEST_F(RuntimeTest, ServerStartsInItsOwnProcessAndEndsWithItsLastReference)
{
    std::shared_ptr<vb::Object> engine = CreateEngine();
    ASSERT_TRUE(engine);
    EXPECT_TRUE(com::Runtime::IsProxy(*engine));
    com::ProcessId server = runtime.HomeOf(engine);
    ASSERT_NE(server, ide.process);
    EXPECT_TRUE(gate.IsProcessAlive(server));
    const com::ProgramIdentity* identity = gate.Identity(server);
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->programDir, "C:\\ENGINE");
    EXPECT_EQ(identity->revision, 7);
    // The busy message text set by the entry is kept per server process.
    EXPECT_EQ(runtime.App(server).OleServerBusyMsgText(), "Please close the modal dialog before Continuing.");

    // The call runs on the server's thread; the caller is back on its own afterwards.
    vb::CallResult thread = com::Call(engine, "ThreadId");
    ASSERT_TRUE(thread.Ok());
    // The call ran on the server's thread.
    EXPECT_EQ(static_cast<com::ThreadId>(thread.value.RawInt()), gate.ThreadOfProcess(server));
    EXPECT_EQ(com::Call(engine, "SelfIsProxy").value, vb::Variant::Bool(false)) << "the server sees its own object";
    // The caller is back on its own thread after the call.
    EXPECT_EQ(gate.CurrentThread(), ide.thread);

    // A second object of the same class comes from the running server, and keeps it alive.
    std::shared_ptr<vb::Object> second = CreateEngine();
    EXPECT_EQ(runtime.HomeOf(second), server);
    // The entry ran once, so the second object came from the running server.
    EXPECT_EQ(entriesRun, 1);
    vb::CallResult child = com::Call(engine, "MakeChild");
    ASSERT_TRUE(child.Ok());
    ASSERT_TRUE(child.value.IsObject());
    EXPECT_EQ(runtime.HomeOf(child.value.RawObject()), server);

    // An object the server writes into the caller's variable reaches the caller as a proxy too.
    vb::Variant slot;
    ASSERT_TRUE(com::Call(engine, "MakeChildInto", com::Ref(slot)).Ok());
    ASSERT_TRUE(slot.IsObject());
    EXPECT_TRUE(com::Runtime::IsProxy(*slot.RawObject()));
    // Clearing the slot drops its reference, so it does not keep the server alive.
    slot = vb::Variant();

    engine.reset();
    second.reset();
    // Both engines are released, but the child still references the server.
    EXPECT_TRUE(ended.empty()) << "the child still holds the server";
    EXPECT_EQ(com::Call(child.value, "Echo", 3).value, vb::Variant::Long(3));
    child.value = vb::Variant();
    // Releasing the child drops the last reference, so the server ends, reported exactly once.
    EXPECT_EQ(ended, std::vector<com::ProcessId> {server});
    EXPECT_FALSE(gate.IsProcessAlive(server));

    // The next creation starts a fresh server.
    std::shared_ptr<vb::Object> again = CreateEngine();
    // A new server process, so the entry runs a second time.
    EXPECT_NE(runtime.HomeOf(again), server);
    EXPECT_EQ(entriesRun, 2);
}

// The server fills a caller's array of bounds 0 to 2, and the caller sees the strings afterwards.
TEST_F(RuntimeTest, ArraysCrossByReferenceInOneCall)
{
    std::shared_ptr<vb::Object> engine = CreateEngine();
    vb::Variant items = vb::Variant::FromArray(vb::Array(vb::VarType::Empty, 0, 2));
    ASSERT_TRUE(com::Call(engine, "Fill", com::Ref(items)).Ok());
    EXPECT_EQ((*items.RawArray())[0], vb::Variant("item 0"));
    EXPECT_EQ((*items.RawArray())[2], vb::Variant("item 2"));
}

TEST_F(RuntimeTest, ServerCallsBackIntoTheWaitingCaller)
{
    // Each served call records the thread it ran on and whether the IDE's thread was waiting in an
    // outgoing call.
    std::vector<std::pair<com::ThreadId, bool>> served; // thread, and whether the IDE was waiting
    auto addIn = std::make_shared<Scripted>();
    addIn->members["WhoAmI"] = [&](com::Args) {
        served.emplace_back(gate.CurrentThread(), gate.IsWaitingInCall(ide.thread));
        return com::Success("AddIn");
    };
    std::shared_ptr<vb::Object> engine = CreateEngine();
    com::ThreadId serverThread = gate.ThreadOfProcess(runtime.HomeOf(engine));

    vb::Variant addInRef = vb::Variant::Object(addIn);
    vb::Variant ideThread = vb::Variant::Long(static_cast<int32_t>(ide.thread));
    // SetAddInPtr keeps only the first argument.
    ASSERT_TRUE(com::Call(engine, "SetAddInPtr", com::Ref(addInRef), com::Ref(ideThread)).Ok());
    // Passing by reference did not swap the caller's object for a proxy.
    EXPECT_EQ(addInRef.RawObject(), addIn) << "the caller's variable still holds its own object";
    ASSERT_TRUE(keptByServer);
    EXPECT_TRUE(com::Runtime::IsProxy(*keptByServer)) << "the server holds a proxy to the IDE's object";

    // Nested: IDE -> server -> IDE, served on the IDE's thread while it waits in its call.
    vb::CallResult answer = com::Call(engine, "AskAddIn", "WhoAmI");
    ASSERT_TRUE(answer.Ok());
    EXPECT_EQ(answer.value, vb::Variant("AddIn"));
    ASSERT_EQ(served.size(), 1u);
    EXPECT_EQ(served[0].first, ide.thread);
    // The IDE's thread was waiting in its call to AskAddIn when it served the nested call.
    EXPECT_TRUE(served[0].second);

    // Later, from the server's own message loop, the kept object still runs on the IDE's thread.
    gate.SetCurrentThread(serverThread);
    ASSERT_TRUE(com::Call(keptByServer, "WhoAmI").Ok());
    gate.SetCurrentThread(ide.thread);
    ASSERT_EQ(served.size(), 2u);
    EXPECT_EQ(served[1].first, ide.thread);
    // This time the IDE was not waiting in any call.
    EXPECT_FALSE(served[1].second);

    // Handed back home, the object is the IDE's own again, not a proxy of a proxy.
    vb::CallResult back = com::Call(engine, "ReturnAddIn");
    ASSERT_TRUE(back.value.IsObject());
    // The very object the IDE created comes back, not a proxy to it.
    EXPECT_EQ(back.value.RawObject(), addIn);
}

// A callee in a modal loop rejects calls as Busy unless the loop is serving calls. The caller's
// own loop makes no difference.
TEST_F(RuntimeTest, CalleeInModalLoopRejectsCallsAsBusy)
{
    std::shared_ptr<vb::Object> engine = CreateEngine();
    com::ThreadId serverThread = gate.ThreadOfProcess(runtime.HomeOf(engine));
    // The server's thread enters a modal loop.
    gate.EnterModalLoop(serverThread);
    vb::CallResult rejected = com::Call(engine, "Echo", 1);
    EXPECT_EQ(rejected.status, vb::CallStatus::Busy);
    // CallDepth of 0 means the rejected call never entered the callee.
    EXPECT_EQ(gate.CallDepth(), 0) << "a rejected call never reaches the callee";
    gate.LeaveModalLoop(serverThread);
    EXPECT_TRUE(com::Call(engine, "Echo", 1).Ok());

    // The caller's own modal loop does not matter, and a loop that serves calls lets them in.
    gate.EnterModalLoop(ide.thread);
    EXPECT_TRUE(com::Call(engine, "Echo", 1).Ok());
    gate.LeaveModalLoop(ide.thread);
    // ServeCallsInModalLoop is constructed while the server's thread is current, so calls go
    // through while it is in scope.
    gate.SetCurrentThread(serverThread);
    gate.EnterModalLoop(serverThread);
    {
        com::Runtime::ServeCallsInModalLoop serving(runtime);
        gate.SetCurrentThread(ide.thread);
        EXPECT_TRUE(com::Call(engine, "Echo", 1).Ok());
        // A nested modal loop inside the serving loop rejects calls again until it is left.
        gate.EnterModalLoop(serverThread); // a message box inside that loop
        EXPECT_EQ(com::Call(engine, "Echo", 1).status, vb::CallStatus::Busy);
        gate.LeaveModalLoop(serverThread);
    }
    // Once the scope ends, the loop no longer serves calls, so they are Busy again until the loop
    // is left.
    EXPECT_EQ(com::Call(engine, "Echo", 1).status, vb::CallStatus::Busy);
    gate.LeaveModalLoop(serverThread);
}

TEST_F(RuntimeTest, CallIntoAnEndedServerIsAnErrorNotACrash)
{
    std::shared_ptr<vb::Object> engine = CreateEngine();
    // Ends the server behind the caller's back. The next call fails with error 462 instead of
    // failing outright.
    gate.EndProcess(runtime.HomeOf(engine));
    vb::CallResult result = com::Call(engine, "Echo", 1);
    EXPECT_EQ(result.status, vb::CallStatus::Exception);
    EXPECT_EQ(result.error.number, 462);
}

// A library class becomes creatable only through RegisterLibrary. It then lives in the caller's
// process, and UnregisterLibrary removes only its own registry keys.
TEST_F(RuntimeTest, LibraryRegistersThroughItsEntryPoints)
{
    const com::ClassInfo addInClass {"Test.AddIn", "{6A1D0C2E-0000-4000-8000-000000000002}", "Test add-in"};
    // One class, whose factory makes an empty Scripted object.
    auto library = std::make_shared<com::ClassLibrary>(std::vector<com::ClassLibrary::Entry> {
        {addInClass, [] { return vb::Expected<std::shared_ptr<vb::Object>>(std::make_shared<Scripted>()); }}});
    runtime.AddLibrary("C:\\ADDIN\\ADDIN.DLL", library);
    EXPECT_EQ(runtime.CreateObject("Test.AddIn").error().number, 429) << "not registered yet";

    // The registry keeps the path in the case it was given at registration.
    ASSERT_EQ(runtime.RegisterLibrary("c:\\addin\\addin.dll"), vb::S_OK);
    EXPECT_EQ(ClassKey("Test.AddIn\\CLSID"), addInClass.clsid);
    EXPECT_EQ(ClassKey("CLSID\\" + addInClass.clsid + "\\ProgID"), "Test.AddIn");
    EXPECT_EQ(ClassKey("CLSID\\" + addInClass.clsid + "\\InprocServer32"), "c:\\addin\\addin.dll");

    auto made = runtime.CreateObject("Test.AddIn");
    ASSERT_TRUE(made.has_value());
    // Not a proxy: the object lives in the IDE, which is the current process.
    EXPECT_FALSE(com::Runtime::IsProxy(**made)) << "an in-process class lives in the caller's process";
    EXPECT_EQ(runtime.HomeOf(*made), ide.process);
    // The library reports it cannot unload while one of its objects is alive, and reports it can
    // once the object is released.
    EXPECT_FALSE(library->DllCanUnloadNow());
    made->reset();
    EXPECT_TRUE(library->DllCanUnloadNow());

    // Unregistering with the path in a different case still finds the library.
    ASSERT_EQ(runtime.UnregisterLibrary("C:\\ADDIN\\ADDIN.DLL"), vb::S_OK);
    EXPECT_FALSE(registry.KeyExists(reg::HKEY_CLASSES_ROOT, "Test.AddIn"));
    EXPECT_FALSE(registry.KeyExists(reg::HKEY_CLASSES_ROOT, "CLSID\\" + addInClass.clsid));
    EXPECT_TRUE(registry.KeyExists(reg::HKEY_CLASSES_ROOT, "CLSID\\" + EngineClass.clsid)) << "other classes stay registered";
    EXPECT_EQ(runtime.CreateObject("Test.AddIn").error().number, 429);
}

} // namespace
