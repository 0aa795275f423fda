// What a steady frame costs on the main thread: a frame of idle play (the level loaded, its
// opening over, nobody tapping), logic only and rendered offscreen on the default phone
// (1080 x 2340, waiting for the frame to finish), with the heap allocations made per frame as a
// counter; and the resident memory after N more offscreen frames of idle play.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "platform/base/Log.h"
#include "support/AllocationCounter.h"
#include "support/SteadyPlay.h"

namespace {

// VmRSS of /proc/self/status, in megabytes; 0 where there is no such file.
double residentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0.0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0.0;
}

void steadyFrames(benchmark::State& state, bool offscreen) {
    plat::Log::setQuiet(true);
    pipette::test::SteadyPlay game(5, offscreen);
    if (!game.ready) {
        state.SkipWithError("the level never reached idle play");
        return;
    }
    long long allocations = 0;
    for (auto _ : state) {
        pipette::test::AllocationCounter counter;
        game.frames(1);
        allocations += counter.allocations();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_SteadyPlayFrameLogicOnly(benchmark::State& state) {
    steadyFrames(state, false);
}
BENCHMARK(BM_SteadyPlayFrameLogicOnly);

void BM_SteadyPlayFrameRendered(benchmark::State& state) {
    steadyFrames(state, true);
}
BENCHMARK(BM_SteadyPlayFrameRendered)->Unit(benchmark::kMillisecond);

void BM_ResidentMemoryAfterOffscreenFrames(benchmark::State& state) {
    plat::Log::setQuiet(true);
    for (auto _ : state) {
        pipette::test::SteadyPlay game(5, true);
        game.frames(static_cast<int>(state.range(0)));
        state.counters["rss_MB"] = residentMegabytes();
    }
}
BENCHMARK(BM_ResidentMemoryAfterOffscreenFrames)->Arg(130)->Arg(1300)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
