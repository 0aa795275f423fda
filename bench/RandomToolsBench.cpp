// The shared random choices: one weighted pick over 18 weights, three distinct picks from 18
// (the only one that allocates: its index array and result), and a shuffle of 18.
#include <benchmark/benchmark.h>

#include <array>
#include <numeric>
#include <vector>

#include "framework/utils/RandomTools.h"

namespace {

void BM_WeightedPickOf18(benchmark::State& state) {
    std::array<int, 18> values{}, weights{};
    std::iota(values.begin(), values.end(), 0);
    std::iota(weights.begin(), weights.end(), 1);
    for (auto _ : state) benchmark::DoNotOptimize(pipette::RandomTools::PickRandomOne(values, weights));
}
BENCHMARK(BM_WeightedPickOf18);

void BM_PickThreeOf18(benchmark::State& state) {
    std::vector<int> values(18);
    std::iota(values.begin(), values.end(), 0);
    for (auto _ : state) benchmark::DoNotOptimize(pipette::RandomTools::PickRandom(values, 3));
}
BENCHMARK(BM_PickThreeOf18);

void BM_ShuffleOf18(benchmark::State& state) {
    std::vector<int> values(18);
    std::iota(values.begin(), values.end(), 0);
    for (auto _ : state) {
        pipette::RandomTools::Shuffle(values);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ShuffleOf18);

} // namespace
