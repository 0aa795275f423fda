// How long the solver takes on shipped levels: the content check runs it over every level, and
// the autoplay bot calls it at level start, so the hardest level sets the bot's pause.
#include <benchmark/benchmark.h>

#include <sstream>

#include "levelsolver/LevelCheck.h"

#ifndef PIPETTE_CONTENT_DIR
#define PIPETTE_CONTENT_DIR "content"
#endif

namespace {
void solveLevel(benchmark::State& state, const char* name) {
    pipette::LevelCheck check(PIPETTE_CONTENT_DIR);
    pipette::LevelCheck::Level level;
    pipette::LevelSolver::Result result;
    std::string error;
    if (!check.solveLevel(name, level, result, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        result = pipette::LevelSolver::solve(level.puzzle);
        benchmark::DoNotOptimize(result.taps.data());
    }
    state.counters["taps"] = static_cast<double>(result.taps.size());
    state.counters["states"] = static_cast<double>(result.statesVisited);
}

void BM_SolveTutorial(benchmark::State& state) { solveLevel(state, "Level03_Sun"); }
void BM_SolveHouse(benchmark::State& state) { solveLevel(state, "Level10_House"); }
void BM_SolveRobot(benchmark::State& state) { solveLevel(state, "Level40_Robot"); }

void BM_ContentCheck(benchmark::State& state) {
    for (auto _ : state) {
        pipette::LevelCheck check(PIPETTE_CONTENT_DIR);
        std::ostringstream out, err;
        benchmark::DoNotOptimize(check.checkAll(out, err));
    }
}
} // namespace

BENCHMARK(BM_SolveTutorial);
BENCHMARK(BM_SolveHouse);
BENCHMARK(BM_SolveRobot)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContentCheck)->Unit(benchmark::kMillisecond);
