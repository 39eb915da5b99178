// A user API module of about 1 MB read into the User APIs tab's three lists. The module is the
// shipped 32-bit API database written out as Public Declare, Public Const and Public Type
// statements, repeated until it reaches 1 MB. Target: LoadUserAPI under 20 ms (about 13 ms of
// processor time in a release build: the items go into each sorted list in its own order).
#include "platform/forms/ListBox.h"
#include "server/codeman/CodeForm.h"
#include "server/core/ServerState.h"
#include "tests/server/core/ServerFixture.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The database's lines as a declaration module.
std::string ModuleText()
{
    std::ifstream in(std::filesystem::path(TWK_SOURCE_DIR) / "data" / "TWKAPI32.TDF", std::ios::binary);
    std::string section;
    std::string body;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (line.front() == '[') {
            if (line == "[Calls]" || line == "[Constants]" || line == "[Types]")
                section = line;
            continue;
        }
        std::string text = line.substr(0, line.find('#'));
        if (section == "[Calls]")
            body += "Public Declare " + text + "\r\n";
        else if (section == "[Constants]")
            body += "Public Const " + text + "\r\n";
        else if (section == "[Types]")
            body += (text.starts_with("Type ") ? "Public " + text : text) + "\r\n";
    }
    std::string module = "Attribute VB_Name = \"Big\"\r\nOption Explicit\r\n";
    while (module.size() < 1024 * 1024)
        module += body;
    return module;
}

struct Bench {
    Bench()
    {
        std::ofstream(machine.root.path / "TARNWICK" / "BIG.BAS", std::ios::binary) << ModuleText();
        form.psPathName = "C:\\TARNWICK\\";
        form.userApis.push_back({"C:\\TARNWICK\\BIG.BAS", "Big", ""});
    }

    servertest::Machine machine;
    server::ServerState state {machine.Environment(), {"C:\\TARNWICK\\TARNWICK.EXE", "C:\\TARNWICK"}};
    server::codeman::CodeForm form {state};
};

void LoadUserApi1MB(benchmark::State& run)
{
    Bench bench;
    for (auto _ : run)
        benchmark::DoNotOptimize(bench.form.LoadUserAPI(0));
    run.counters["calls"] = static_cast<double>(bench.form.UserApiListBox(0)->ListCount());
    run.counters["constants"] = static_cast<double>(bench.form.UserApiListBox(1)->ListCount());
}
BENCHMARK(LoadUserApi1MB)->Unit(benchmark::kMillisecond);

// The reading alone, without the three sorted lists.
void ParseUserApi1MB(benchmark::State& run)
{
    std::string text = ModuleText();
    for (auto _ : run)
        benchmark::DoNotOptimize(server::codeman::ParseUserApi(text));
}
BENCHMARK(ParseUserApi1MB)->Unit(benchmark::kMillisecond);

} // namespace
