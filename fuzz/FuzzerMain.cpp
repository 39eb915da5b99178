// What a harness does on a broken property inside a fuzzer: say which, and stop so that libFuzzer
// keeps the input.
#include "fuzz/Harness.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

void Fail(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, condition);
    std::abort();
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

} // namespace fuzz
