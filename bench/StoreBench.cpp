// What a durable set costs: every set is its own synced transaction, so 1,000 of them measure the
// disk's sync latency more than our code. Reads come from memory and are shown for contrast.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/base/Log.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempFolder.h"

namespace {

void BM_Store1000Sets(benchmark::State& state) {
    plat::Log::setQuiet(true);
    pipette::test::TempFolder temp;
    plat::KeyValueStore store;
    if (!store.open(temp.file("store.sqlite"))) {
        state.SkipWithError("cannot open the store");
        return;
    }
    std::string keys[10];
    for (int k = 0; k < 10; ++k) keys[k] = "Key" + std::to_string(k);
    int value = 0;
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) store.setInt(keys[i % 10], ++value);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Store1000Sets)->Unit(benchmark::kMillisecond);

void BM_Store1000Gets(benchmark::State& state) {
    plat::KeyValueStore store; // reads never touch the file, so an in-memory store is the same
    std::string keys[10];
    for (int k = 0; k < 10; ++k) {
        keys[k] = "Key" + std::to_string(k);
        store.setInt(keys[k], k);
    }
    for (auto _ : state) {
        int sum = 0;
        for (int i = 0; i < 1000; ++i) sum += store.getInt(keys[i % 10]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Store1000Gets)->Unit(benchmark::kMicrosecond);

} // namespace
