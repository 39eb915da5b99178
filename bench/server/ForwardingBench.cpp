// What one call of a tool through the Connector costs: from the server's thread into the bridge
// on the IDE's thread and back, through the call gate. Target: under 5 microseconds.
#include "server/core/Connector.h"
#include "server/core/Program.h"
#include "server/core/ServerState.h"
#include "tests/server/core/ServerFixture.h"

#include <benchmark/benchmark.h>

namespace {

// The smallest bridge: answers a count and lets the splash go.
class CountingBridge : public vb::Object {
public:
    // Answers only the two members the benchmark calls with a value; any other member, such as the
    // splash's close during start-up, still succeeds with an empty result, so the server's
    // start-up calls into the bridge never fail.
    vb::CallResult Invoke(std::string_view member, vb::CallKind, std::span<vb::Arg> args) override
    {
        if (member == "GetControlsCount")
            return com::Success(vb::Variant::Integer(12));
        if (member == "GetControlProperty")
            return com::Success(args.empty() ? vb::Variant() : args[0].Value());
        return com::Success();
    }
};

void BM_ForwardedBridgeCall(benchmark::State& run)
{
    servertest::Machine machine;
    std::shared_ptr<server::ServerState> state;
    // The callback captures the server's state so that, once the server has started, the benchmark
    // can reach the Connector it registered.
    server::InstallProgram(machine.Environment(), [&](const std::shared_ptr<server::ServerState>& s) { state = s; });
    machine.MakeIde();
    auto bridge = std::make_shared<CountingBridge>();
    std::shared_ptr<vb::Object> proxy;
    {
        // The proxy is made and started while the IDE thread is current, as the add-in would do;
        // RunFor(50) lets the server's start-up run before the scope ends.
        win::Desktop::ThreadScope scope(machine.desktop, machine.ideThread);
        proxy = *machine.runtime.CreateObject("Tarnwick.Connector");
        vb::Variant addIn = vb::Variant::Object(bridge);
        vb::Variant thread = vb::Variant::Long(static_cast<int32_t>(machine.ideThread));
        com::Call(proxy, "SetAddInPtr", com::Ref(addIn), com::Ref(thread));
        com::Call(proxy, "StartMeUp");
        machine.desktop.RunFor(50);
    }
    // Null when the server never registered a Connector; the benchmark then skips instead of
    // dereferencing it.
    std::shared_ptr<server::Connector> connector = state->RegisteredConnector();
    if (!connector) {
        run.SkipWithError("the server did not start");
        return;
    }
    // Calls are timed while the thread of the process that hosts the proxy is current, so each one
    // crosses to the bridge on the IDE thread and back.
    win::ThreadId serverThread = machine.desktop.GetProcessThread(machine.runtime.HomeOf(proxy));
    win::Desktop::ThreadScope scope(machine.desktop, serverThread);

    vb::Variant name = vb::Variant::String("Text1");
    for (auto _ : run) {
        vb::CallResult count = com::Call(*connector, "GetControlsCount");
        benchmark::DoNotOptimize(count);
    }
    // One call with arguments after the loop: the counter "ok" is 1 when a forwarded call with a
    // by-reference argument succeeds, 0 otherwise.
    run.counters["ok"] = com::Call(*connector, "GetControlProperty", com::Ref(name), "Left").Ok() ? 1 : 0;
}
BENCHMARK(BM_ForwardedBridgeCall);

} // namespace
