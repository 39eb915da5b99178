// What the runtime's values cost: copies of scalars should stay in the tens of nanoseconds,
// with no allocation.
#include "platform/vb/Strings.h"
#include "platform/vb/Variant.h"

#include <benchmark/benchmark.h>

namespace {

void CopyLong(benchmark::State& state)
{
    vb::Variant source = vb::Variant::Long(42);
    for (auto _ : state) {
        vb::Variant copy = source;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(CopyLong);

void CopyDouble(benchmark::State& state)
{
    // The same copy as CopyLong, timed for a second scalar kind built from a double.
    vb::Variant source(1.5);
    for (auto _ : state) {
        vb::Variant copy = source;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(CopyDouble);

void CopyArrayOf100(benchmark::State& state)
{
    // Bounds 0 to 99 give 100 elements, each a Long from 0 up to 99 * 15 = 1485, so the timed copy
    // is of a Variant holding an array beside the scalar cases.
    vb::Array positions(vb::VarType::Empty, 0, 99);
    for (int32_t i = 0; i <= 99; ++i)
        positions[i] = vb::Variant::Long(i * 15);
    vb::Variant source = vb::Variant::FromArray(std::move(positions));
    for (auto _ : state) {
        vb::Variant copy = source;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(CopyArrayOf100);

void ConvertTextToLong(benchmark::State& state)
{
    // The text has a space on each side, so the timed conversion includes handling them as well as
    // parsing the digits.
    vb::Variant text(" 1234 ");
    for (auto _ : state)
        benchmark::DoNotOptimize(text.ToLong());
}
BENCHMARK(ConvertTextToLong);

void LikeWithStars(benchmark::State& state)
{
    // Each star in the pattern must skip a run of the declaration's text, so the match has to
    // search rather than compare position by position.
    for (auto _ : state)
        benchmark::DoNotOptimize(vb::Like("Declare Function GetWindowText Lib \"user32\"", "Declare *Function *Lib*"));
}
BENCHMARK(LikeWithStars);

} // namespace
