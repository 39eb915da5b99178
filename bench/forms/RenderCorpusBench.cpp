// twk-forms render of many forms in one process: every form of the public corpus (the folder in
// TWK_PUBLIC_CORPUS, /tmp/twk-public-corpus when unset) drawn as the designer shows it and saved
// as a PNG, and the same forms dumped as JSON. Target: at least 30 forms a second.
#include "apps/forms/Commands.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

namespace stdfs = std::filesystem;

// Collects every regular file under TWK_PUBLIC_CORPUS, or the default folder, whose extension is
// .frm in any case, and sorts the list so each run handles the forms in the same order.
std::vector<std::string> CorpusForms()
{
    const char* folder = std::getenv("TWK_PUBLIC_CORPUS");
    stdfs::path root = folder ? folder : "/tmp/twk-public-corpus";
    std::vector<std::string> forms;
    std::error_code error;
    // An error opening or walking the tree stops the walk and keeps what was found so far; a
    // missing folder gives an empty list, which both benchmarks turn into a skip.
    for (auto it = stdfs::recursive_directory_iterator(root, error); !error && it != stdfs::recursive_directory_iterator();
         it.increment(error)) {
        std::string extension = it->path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
        if (extension == ".frm" && it->is_regular_file())
            forms.push_back(it->path().string());
    }
    std::sort(forms.begin(), forms.end());
    return forms;
}

void BM_RenderCorpus(benchmark::State& state)
{
    std::vector<std::string> forms = CorpusForms();
    if (forms.empty()) {
        state.SkipWithError("no public corpus (set TWK_PUBLIC_CORPUS)");
        return;
    }
    // The output folder name carries the process id, so concurrent runs do not share it; it is
    // removed after the loop.
    stdfs::path out = stdfs::temp_directory_path() / ("twk-forms-render-bench-" + std::to_string(::getpid()));
    // The arguments are the form paths followed by the output option, for example a.frm b.frm -o
    // /tmp/twk-forms-render-bench-1234.
    std::vector<std::string> args = forms;
    args.push_back("-o");
    args.push_back(out.string());
    for (auto _ : state) {
        // Both streams are local to the iteration, so the command's messages are collected in
        // memory and dropped, not printed.
        std::ostringstream said, problems;
        apps::forms::RenderManyCommand(args, said, problems);
        benchmark::DoNotOptimize(said.str());
    }
    stdfs::remove_all(out);
    state.counters["forms"] = static_cast<double>(forms.size());
    // kIsRate divides forms × iterations by the elapsed time; with one iteration this is the
    // corpus size over that one run's time.
    state.counters["forms_per_second"]
        = benchmark::Counter(static_cast<double>(forms.size()) * static_cast<double>(state.iterations()),
            benchmark::Counter::kIsRate);
}
// A single iteration, since one pass renders the whole corpus; UseRealTime makes the time and the
// rate wall-clock figures.
BENCHMARK(BM_RenderCorpus)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_DumpCorpus(benchmark::State& state)
{
    std::vector<std::string> forms = CorpusForms();
    if (forms.empty()) {
        state.SkipWithError("no public corpus (set TWK_PUBLIC_CORPUS)");
        return;
    }
    std::vector<std::string> args = forms;
    // The format option goes in front of the paths.
    args.insert(args.begin(), "--format=json");
    for (auto _ : state) {
        std::ostringstream json, problems;
        apps::forms::DumpCommand(args, json, problems);
        benchmark::DoNotOptimize(json.str());
    }
    state.counters["forms_per_second"]
        = benchmark::Counter(static_cast<double>(forms.size()) * static_cast<double>(state.iterations()),
            benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DumpCorpus)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
