// What the toolbar's hooks add to a mouse move over the IDE: the same moves with the add-in and
// without it. Target: the hooks' share of a move under 2 microseconds.
#include "apps/RootSetup.h"
#include "apps/Session.h"
#include "ide/Ide.h"
#include "platform/win/Desktop.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <cstdio>
#include <sstream>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;

// One session over a scratch root, with or without the add-in.
struct Bench {
    explicit Bench(bool addIn)
    {
        base = stdfs::temp_directory_path() / ("twk-toolbar-bench-" + std::to_string(::getpid()) + (addIn ? "-a" : "-n"));
        stdfs::remove_all(base);
        stdfs::create_directories(base);
        stdfs::copy(stdfs::path(TWK_EXAMPLES_DIR) / "Sample", base / "Sample", stdfs::copy_options::recursive);
        auto layout = apps::PrepareRoot(base / "root", std::nullopt);
        session = std::make_unique<apps::Session>(*layout, err);
        apps::SessionOptions options;
        options.loadAddIns = addIn;
        options.project = (base / "Sample" / "Sample.vbp").string();
        ok = session->Start(options).has_value();
    }
    ~Bench()
    {
        session.reset();
        stdfs::remove_all(base);
    }
    stdfs::path base;
    std::ostringstream err;
    std::unique_ptr<apps::Session> session;
    bool ok = false;
};

void MoveOverTheIde(benchmark::State& run, bool addIn)
{
    Bench bench(addIn);
    if (!bench.ok) {
        run.SkipWithError("the session did not start");
        return;
    }
    win::Desktop& desktop = bench.session->Desktop();
    // Over the project window, away from the toolbar: the hooks see the move and do nothing more.
    win::Rect project = desktop.WindowRect(desktop.FindWindow("PROJECT", nullptr));
    win::Point a {project.left + 20, project.top + 40};
    win::Point b {project.left + 60, project.top + 80};
    bool flip = false;
    for (auto _ : run) {
        desktop.InjectMouseMove(flip ? a : b);
        desktop.DoEvents();
        flip = !flip;
    }
    run.SetItemsProcessed(run.iterations());
}

void BM_MouseMoveWithoutAddIn(benchmark::State& run) { MoveOverTheIde(run, false); }
void BM_MouseMoveThroughToolbarHooks(benchmark::State& run) { MoveOverTheIde(run, true); }
BENCHMARK(BM_MouseMoveWithoutAddIn);
BENCHMARK(BM_MouseMoveThroughToolbarHooks);

// Prints the runs as usual and keeps the two times, so that the hooks' share can be told.
class ShareReporter final : public benchmark::ConsoleReporter {
public:
    ShareReporter()
        : ConsoleReporter(OO_Tabular)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median"))
                continue;
            std::string name = run.run_name.function_name;
            double ns = run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMicrosecond ? 1000 : 1);
            if (name == "BM_MouseMoveWithoutAddIn")
                without = ns;
            else if (name == "BM_MouseMoveThroughToolbarHooks")
                with = ns;
        }
    }

    double without = 0;
    double with = 0;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (reporter.without > 0 && reporter.with > 0)
        std::printf("The toolbar's hooks add %.2f microseconds to a mouse move over the IDE (target: under 2).\n",
            (reporter.with - reporter.without) / 1000);
    benchmark::Shutdown();
    return 0;
}
