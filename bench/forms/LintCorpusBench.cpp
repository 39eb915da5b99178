// twk-forms lint over a whole folder of public projects in one process: every .frm under
// TWK_CORPUS (default /tmp/twk-public-corpus) read, parsed and checked by every rule, as
// `twk-forms lint` does for each form it is given. Target: under one second for ~550 forms.
#include "apps/forms/Lint.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace stdfs = std::filesystem;

std::vector<std::string> CorpusForms()
{
    const char* folder = std::getenv("TWK_CORPUS");
    stdfs::path root = folder ? folder : "/tmp/twk-public-corpus";
    std::vector<std::string> forms;
    std::error_code ec;
    for (auto it = stdfs::recursive_directory_iterator(root, ec); !ec && it != stdfs::recursive_directory_iterator();
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name.ends_with(".frm") && it->is_regular_file())
            forms.push_back(it->path().string());
    }
    std::sort(forms.begin(), forms.end());
    return forms;
}

void BM_LintCorpus(benchmark::State& state)
{
    std::vector<std::string> forms = CorpusForms();
    if (forms.empty()) {
        state.SkipWithError("no .frm files under TWK_CORPUS (/tmp/twk-public-corpus)");
        return;
    }
    std::set<std::string, std::less<>> rules = apps::formfacts::DefaultLintRules();
    size_t findings = 0;
    for (auto _ : state) {
        findings = 0;
        for (const std::string& form : forms) {
            std::ifstream in(form, std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            auto facts = apps::formfacts::ReadFormFacts(bytes.str(), form);
            if (facts)
                findings += apps::formfacts::LintForm(*facts, rules).size();
        }
        benchmark::DoNotOptimize(findings);
    }
    state.counters["forms"] = static_cast<double>(forms.size());
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_LintCorpus)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
