// The text of one amount, as the game shows every coin, wool and price figure: a mix of magnitudes from
// single coins to the largest suffixes.
#include "economy/NumberHelper.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstddef>

namespace {

constexpr std::array<double, 8> Amounts = {0.0, 7.0, 999.0, 1234.5, 9876543.0, 1.5e9, 9.87e15, 4.2e40};

void BM_DoubleToStringScientific(benchmark::State& state) {
    NumberHelper::InitializeToString();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(NumberHelper::DoubleToStringScientific(Amounts[next]));
        next = (next + 1) % Amounts.size();
    }
}
BENCHMARK(BM_DoubleToStringScientific);

} // namespace
