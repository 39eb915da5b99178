// The Code Manager over the shipped 32-bit API database (about 0.6 MB): loading it into the three
// tabs, one group's Click, and a Find that reads the whole calls section and the rest of the file.
// Target: SetWinVer(32) under 10 ms.
#include "platform/forms/ListBox.h"
#include "platform/fs/FileSystem.h"
#include "server/codeman/ApiFile.h"
#include "server/codeman/CodeForm.h"
#include "server/core/ServerState.h"
#include "tests/server/core/ServerFixture.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

struct Bench {
    Bench()
    {
        std::filesystem::copy_file(std::filesystem::path(TWK_SOURCE_DIR) / "data" / "TWKAPI32.TDF",
            machine.root.path / "TARNWICK" / "TWKAPI32.TDF");
        state.Values().codeManagerWinVer = 32;
        form.Show();
    }
    ~Bench() { form.Unload(); }

    servertest::Machine machine;
    server::ServerState state {machine.Environment(), {"C:\\TARNWICK\\TARNWICK.EXE", "C:\\TARNWICK"}};
    server::codeman::CodeForm form {state};
};

void SetWinVer32(benchmark::State& run)
{
    Bench bench;
    for (auto _ : run)
        bench.form.SetWinVer(32);
    run.counters["groups"] = static_cast<double>(bench.form.CallGroupTable().size());
}
BENCHMARK(SetWinVer32)->Unit(benchmark::kMillisecond);

// The largest call group, as a click on the group combo box fills its list.
void GroupClick(benchmark::State& run)
{
    Bench bench;
    forms::ComboBox* groups = bench.form.CallGroups();
    int largest = 0;
    size_t most = 0;
    for (int g = 0; g < groups->ListCount(); ++g) {
        groups->SetListIndex(g);
        if (static_cast<size_t>(bench.form.CallList()->ListCount()) > most) {
            most = static_cast<size_t>(bench.form.CallList()->ListCount());
            largest = g;
        }
    }
    for (auto _ : run)
        groups->SetListIndex(largest);
    run.counters["calls"] = static_cast<double>(most);
}
BENCHMARK(GroupClick)->Unit(benchmark::kMillisecond);

// A call Find without a match: from the first call group to the end of the file.
void FindOverTheCalls(benchmark::State& run)
{
    Bench bench;
    fs::FileSystem& files = bench.machine.files;
    for (auto _ : run) {
        server::codeman::OpenApiFile file(files, bench.form.psCurWinAPIFile);
        (void)files.Seek(file.Number(), bench.form.CallGroupTable().front());
        benchmark::DoNotOptimize(bench.form.FindCall(static_cast<int16_t>(file.Number()), "zzzq"));
    }
}
BENCHMARK(FindOverTheCalls)->Unit(benchmark::kMillisecond);

} // namespace
