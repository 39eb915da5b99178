// The frame of a file-reader harness: one function takes a file's bytes and checks what the reader
// makes of them. The same source builds a libFuzzer target (with TWK_FUZZER defined) and joins the
// replay test, which runs every kept input under GoogleTest in the ordinary build.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

using Check = void (*)(std::string_view bytes);

// A reader broke a property on the input: the fuzzer stops and keeps the input, the replay test
// fails naming the harness's line.
void Fail(const char* condition, const char* file, int line);

struct Harness {
    const char* name;
    Check check;
};

// The harnesses of the replay test, each under its name (which is its regressions folder's name).
std::vector<Harness>& Harnesses();
bool Register(const char* name, Check check);

// The number of lines of a text as the readers count them: a last line without a line end counts.
inline size_t LineCount(std::string_view text)
{
    size_t lines = 0;
    for (char c : text)
        lines += c == '\n' ? 1 : 0;
    return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

} // namespace fuzz

// Checks a property; when it does not hold, reports it and leaves the harness.
#define TWK_FUZZ_REQUIRE(condition)                                  \
    do {                                                             \
        if (!(condition)) {                                          \
            ::fuzz::Fail(#condition, __FILE__, __LINE__);            \
            return;                                                  \
        }                                                            \
    } while (false)

#ifdef TWK_FUZZER
#define TWK_FUZZ_HARNESS(name, check)                                                   \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)             \
    {                                                                                   \
        check(std::string_view(reinterpret_cast<const char*>(data), size));           \
        return 0;                                                                       \
    }
#else
#define TWK_FUZZ_HARNESS(name, check) [[maybe_unused]] static const bool twkFuzzHarness_##name = ::fuzz::Register(#name, check);
#endif
