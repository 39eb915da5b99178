// The cost of a late-bound call by name, in the caller's process and through a proxy into a server.
#include "platform/com/FakeGate.h"
#include "platform/com/Members.h"
#include "platform/com/Runtime.h"
#include "platform/reg/Registry.h"

#include <benchmark/benchmark.h>

namespace {

// Looks like a forwarding member of the server's gateway: a few values in, one by reference.
class Gateway : public com::DispatchObject<Gateway> {
public:
    // Builds the name-to-member table on the first call, as a function-local static, and returns
    // that same table on every later call.
    static const com::Members<Gateway>& MemberTable()
    {
        // GetControlProperty is bound to the member function below; the other three entries are
        // lambdas that return fixed values, so their cost is only the lookup and the call.
        static const com::Members<Gateway> members = com::Members<Gateway>()
            .Method("GetControlsCount", {}, [](Gateway&, com::Args) { return com::Success(int32_t {12}); })
            .Method("GetControlProperty", {2, 1}, &Gateway::GetControlProperty)
            .Method("SetControlProperty", {3, 1}, [](Gateway&, com::Args) { return com::Success(int16_t {-1}); })
            .Method("GetProjectFileName", {}, [](Gateway&, com::Args) { return com::Success("C:\\VB\\PROJECT1.VBP"); });
        return members;
    }

private:
    // Writes Integer 1 into the third argument only when the caller supplied it, so a call without
    // that argument still succeeds; both benchmarks pass index through com::Ref in that place.
    vb::CallResult GetControlProperty(com::Args args)
    {
        if (args.Has(2))
            args[2] = vb::Variant::Integer(1);
        return com::Success(int32_t {480});
    }
};

const com::ClassInfo GatewayClass {"Bench.Gateway", "{6A1D0C2E-0000-4000-8000-0000000000BB}", ""};

// The baseline: the call is resolved by name and made on a local object, with no runtime or server
// in between.
void InProcessCall(benchmark::State& state)
{
    Gateway gateway;
    vb::Variant index = vb::Variant::Integer(0);
    for (auto _ : state) {
        vb::CallResult result = com::Call(gateway, "GetControlProperty", "Text1", "Left", com::Ref(index));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(InProcessCall);

void ProxiedCall(benchmark::State& state)
{
    // All setup stays outside the loop: a process for the caller, a program whose start registers
    // a factory for GatewayClass's CLSID, then the object created by its ProgID. Only the call in
    // the loop is timed, the same call as InProcessCall's, so the two figures differ by the route
    // the call takes.
    com::FakeGate gate;
    reg::Registry registry;
    com::Runtime runtime(gate, registry);
    gate.AddProcess({"IDE", "C:\\VB", 4, 0, 0});
    runtime.AddProgram({"C:\\BENCH.EXE", {"BENCH", "C:\\", 1, 0, 0}, {GatewayClass}, [](com::ServerContext& context) {
        context.RegisterClassObject(GatewayClass.clsid, [] {
            return vb::Expected<std::shared_ptr<vb::Object>>(std::make_shared<Gateway>());
        });
    }});
    runtime.RegisterProgram("C:\\BENCH.EXE");
    std::shared_ptr<vb::Object> gateway = *runtime.CreateObject("Bench.Gateway");
    vb::Variant index = vb::Variant::Integer(0);
    for (auto _ : state) {
        vb::CallResult result = com::Call(gateway, "GetControlProperty", "Text1", "Left", com::Ref(index));
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(ProxiedCall);

} // namespace
