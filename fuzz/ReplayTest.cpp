// Replays every input a fuzzer found a fault with, and the harnesses' seeds, through the same
// checks, so that a reader that breaks again fails the ordinary tests without clang.
#include "fuzz/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fuzz {

namespace {
// Set before each input is checked, so that Fail can name the file that broke a property.
std::string g_input; // the input being replayed, named in failures
}

void Fail(const char* condition, const char* file, int line)
{
    // Unlike the fuzzer build's Fail, this records a non-fatal failure at the harness's line and
    // returns, so the macro leaves only that check and the remaining inputs still run.
    ADD_FAILURE_AT(file, line) << "property broken: " << condition << "\n  input: " << g_input;
}

std::vector<Harness>& Harnesses()
{
    static std::vector<Harness> harnesses;
    return harnesses;
}

bool Register(const char* name, Check check)
{
    Harnesses().push_back({name, check});
    return true;
}

namespace {

namespace stdfs = std::filesystem;

std::vector<stdfs::path> InputsOf(const std::string& harness)
{
    std::vector<stdfs::path> inputs;
    // Regressions come first, then seeds, each under TWK_FUZZ_DIR/<folder>/<harness>; a missing or
    // unreadable folder sets ec and contributes no inputs rather than failing.
    for (const char* folder : {"regressions", "seeds"}) {
        stdfs::path dir = stdfs::path(TWK_FUZZ_DIR) / folder / harness;
        std::error_code ec;
        for (stdfs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file())
                inputs.push_back(it->path());
    }
    // Sorting fixes the replay order whatever order the directory listing gives.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

TEST(FuzzRegressions, EveryKeptInputPassesItsHarness)
{
    // An empty registry would let the test pass without checking anything, so it fails instead.
    ASSERT_FALSE(Harnesses().empty());
    for (const Harness& harness : Harnesses()) {
        for (const stdfs::path& input : InputsOf(harness.name)) {
            std::ifstream in(input, std::ios::binary);
            std::ostringstream bytes;
            // Each file is read whole in binary mode, so its bytes reach the check unchanged.
            bytes << in.rdbuf();
            g_input = input.string();
            SCOPED_TRACE(g_input);
            harness.check(bytes.str());
        }
    }
}

TEST(FuzzRegressions, EveryRegressionFolderBelongsToAHarness)
{
    std::error_code ec;
    for (stdfs::directory_iterator it(stdfs::path(TWK_FUZZ_DIR) / "regressions", ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory())
            continue;
        std::string name = it->path().filename().string();
        // A regressions folder whose name matches no registered harness is never read by the
        // replay test, so it is reported here.
        bool known = std::any_of(Harnesses().begin(), Harnesses().end(), [&](const Harness& h) { return name == h.name; });
        EXPECT_TRUE(known) << "fuzz/regressions/" << name << " has no harness, so its inputs are never replayed";
    }
}

} // namespace

} // namespace fuzz
