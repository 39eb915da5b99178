// Automation over the window system: server processes on the desktop, calls rejected during a modal loop.
#include "platform/com/DesktopGate.h"
#include "platform/com/Members.h"
#include "platform/com/Runtime.h"
#include "platform/reg/Registry.h"
#include "platform/win/Desktop.h"

#include <gtest/gtest.h>

namespace {

// A server class whose ProcessId method reports the process the desktop considers current while
// the method runs.
class Echo : public com::DispatchObject<Echo> {
public:
    explicit Echo(win::Desktop& desktop)
        : m_desktop(desktop)
    {
    }

    static const com::Members<Echo>& MemberTable()
    {
        // The static local is built once, on the first call, and every Echo shares it.
        static const com::Members<Echo> members = com::Members<Echo>()
            .Method("Echo", {1}, [](Echo&, com::Args args) { return com::Success(args[0]); })
            .Method("ProcessId", {}, [](Echo& self, com::Args) {
                // Read at call time. For a call from another process, this shows which process the
                // call actually ran in.
                return com::Success(static_cast<int32_t>(self.m_desktop.GetCurrentProcessId()));
            });
        return members;
    }

private:
    win::Desktop& m_desktop;
};

// The ProgID, the CLSID and an empty description.
const com::ClassInfo EchoClass {"Test.Echo", "{6A1D0C2E-0000-4000-8000-0000000000EC}", ""};

TEST(DesktopGate, ServerRunsAsADesktopProcessAndRejectsCallsWhileModal)
{
    win::Desktop desktop;
    // Makes this desktop the current one for the duration of the test.
    win::Desktop::Scope current(desktop);
    com::DesktopGate gate(desktop);
    reg::Registry registry;
    com::Runtime runtime(gate, registry);
    std::vector<com::ProcessId> ended;
    runtime.SetOnProcessEnded([&](com::ProcessId process) { ended.push_back(process); });
    // Filled member by member rather than from braces: g++ 12 at -O2 takes the braced
    // identity's strings for uninitialized.
    com::ServerProgram echoProgram;
    echoProgram.path = "C:\\ECHO\\ECHO.EXE";
    echoProgram.identity.name = "ECHO";
    echoProgram.identity.programDir = "C:\\ECHO";
    echoProgram.identity.major = 3;
    echoProgram.identity.minor = 2;
    echoProgram.identity.revision = 1;
    echoProgram.classes = {EchoClass};
    // Runs when the server process starts, and registers the factory that gives each creation
    // request a new Echo.
    echoProgram.entry = [&](com::ServerContext& context) {
        context.RegisterClassObject(EchoClass.clsid, [&] {
            return vb::Expected<std::shared_ptr<vb::Object>>(std::make_shared<Echo>(desktop));
        });
    };
    runtime.AddProgram(std::move(echoProgram));
    ASSERT_TRUE(runtime.RegisterProgram("C:\\ECHO\\ECHO.EXE"));

    win::ProcessId ide = desktop.CreateProcess("IDE", "C:\\VB");
    // From here on, calls are made from the IDE process's thread.
    win::Desktop::ThreadScope asIde(desktop, desktop.GetProcessThread(ide));
    auto made = runtime.CreateObject("Test.Echo");
    ASSERT_TRUE(made.has_value());
    std::shared_ptr<vb::Object> echo = std::move(*made);
    // HomeOf gives the process the object lives in. Its info carries the directory and version
    // from the program's identity.
    com::ProcessId server = runtime.HomeOf(echo);
    std::optional<win::ProcessInfo> info = desktop.GetProcessInfo(server);
    ASSERT_TRUE(info.has_value());
    EXPECT_EQ(info->programDir, "C:\\ECHO");
    EXPECT_EQ(info->version.minor, 2);
    // The method ran in the server, not the caller.
    EXPECT_EQ(com::Call(echo, "ProcessId").value, vb::Variant::Long(static_cast<int32_t>(server)));
    // After the call, the IDE is the current process again.
    EXPECT_EQ(desktop.GetCurrentProcessId(), ide);

    // The server's thread runs a modal loop; the scripted user makes the IDE call in meanwhile,
    // then ends the loop.
    std::vector<vb::CallStatus> duringLoop;
    bool loopDone = false;
    // Steps run in order inside the modal loop. The first calls Echo from the IDE's thread and
    // records the result. The second sets the flag that ends the loop.
    desktop.EnqueueUserStep([&] {
        win::Desktop::ThreadScope callFromIde(desktop, desktop.GetProcessThread(ide));
        duringLoop.push_back(com::Call(echo, "Echo", 1).status);
    });
    desktop.EnqueueUserStep([&] { loopDone = true; });
    // Runs a modal loop on the server's thread until loopDone is true.
    desktop.RunModalLoop(desktop.GetProcessThread(server), [&] { return loopDone; });
    // The call made during the loop was rejected as Busy.
    EXPECT_EQ(duringLoop, std::vector<vb::CallStatus> {vb::CallStatus::Busy});
    EXPECT_TRUE(com::Call(echo, "Echo", 1).Ok()) << "the call goes through once the loop has ended";

    // Dropping the last reference ends the server process. The end is reported once, through
    // SetOnProcessEnded.
    echo.reset();
    EXPECT_EQ(ended, std::vector<com::ProcessId> {server});
    EXPECT_FALSE(desktop.IsProcessAlive(server));
}

} // namespace
