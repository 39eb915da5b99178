// Figures for line reads through the file statements and for loading a large registry store.
#include "platform/fs/FileSystem.h"
#include "platform/reg/Registry.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <random>
#include <string>

namespace {

namespace stdfs = std::filesystem;

// A folder with a 1 MB text file of CR LF lines and a registry store of 10,000 keys, made once.
struct Fixture {
    // The folder name takes a random number, while the fixed seed 42 gives the same line lengths
    // on every run.
    Fixture()
    {
        folder = stdfs::temp_directory_path() / ("twk-bench-" + std::to_string(std::random_device {}()));
        stdfs::create_directories(folder);
        std::string text;
        std::mt19937 random(42);
        // Appends lines until the text reaches 1 MiB; each line ends in 0 to 59 x's, so line
        // lengths vary.
        while (text.size() < (1 << 20)) {
            text += "Declare Function GetWindowText Lib \"user32\" #";
            text.append(random() % 60, 'x');
            text += "\r\n";
        }
        std::ofstream(folder / "LINES.TXT", std::ios::binary) << text;
        // Records the actual size, a little over 1 MiB, for the bytes-processed figures.
        textSize = static_cast<int64_t>(text.size());

        std::string store;
        for (int i = 0; i < 10000; ++i) {
            // 10,000 keys in 100 groups of 100: i = 250 gives Group2\Setting250, with default
            // value "250".
            store += "[HKEY_CLASSES_ROOT\\Software\\Brellick\\Tarnwick\\Group" + std::to_string(i / 100) + "\\Setting" + std::to_string(i) + "]\n";
            store += "@=\"" + std::to_string(i) + "\"\n";
        }
        std::ofstream(folder / "registry.txt", std::ios::binary) << store;
    }
    ~Fixture() { stdfs::remove_all(folder); }

    stdfs::path folder;
    int64_t textSize = 0;
};

// Made on first use and shared by all three benchmarks; the destructor deletes the folder when the
// program exits.
Fixture& Files()
{
    static Fixture fixture;
    return fixture;
}

void LineInputThroughFs(benchmark::State& state)
{
    fs::FileSystem files;
    (void)files.Mount('C', Files().folder);
    size_t lines = 0;
    for (auto _ : state) {
        (void)files.Open("C:\\lines.txt", fs::OpenMode::Input, 1);
        // Reads file number 1 line by line until its end-of-file flag is set, then closes it, so
        // every iteration reads the whole file.
        while (!*files.Eof(1)) {
            auto line = files.LineInput(1);
            benchmark::DoNotOptimize(line);
            ++lines;
        }
        (void)files.Close(1);
    }
    state.SetBytesProcessed(state.iterations() * Files().textSize);
    // lines adds up over all iterations, so dividing by the iteration count gives lines per pass.
    state.counters["lines"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
}
BENCHMARK(LineInputThroughFs)->Unit(benchmark::kMillisecond);

void PlainGetlineLoop(benchmark::State& state)
{
    for (auto _ : state) {
        // The baseline: the same file read with std::getline, opened again on each iteration like
        // the Open call above.
        std::ifstream in(Files().folder / "LINES.TXT", std::ios::binary);
        std::string line;
        while (std::getline(in, line))
            benchmark::DoNotOptimize(line);
    }
    state.SetBytesProcessed(state.iterations() * Files().textSize);
}
BENCHMARK(PlainGetlineLoop)->Unit(benchmark::kMillisecond);

void LoadRegistryOf10000Keys(benchmark::State& state)
{
    for (auto _ : state) {
        // Each iteration builds a new Registry from the store, so the load itself is what is
        // timed; a load error stops the benchmark with its description.
        reg::Registry registry(Files().folder / "registry.txt");
        if (registry.LoadError())
            state.SkipWithError(registry.LoadError()->description.c_str());
        benchmark::DoNotOptimize(registry);
    }
}
BENCHMARK(LoadRegistryOf10000Keys)->Unit(benchmark::kMillisecond);

} // namespace
