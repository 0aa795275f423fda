// Where a start of the game goes, phase by phase, headless on the offscreen surface at the
// device's resolution: the session (data folder, log, store open), the surface (EGL, the
// software rasteriser, the context), the main scene (templates, the profile's values read and
// written back, screens, ads) and the first frame (first-use shader builds, uploads, glyphs),
// waited for on the GPU. Each iteration is one whole start over the same data folder, so from the
// second on the store exists as at a player's usual start. The counters are milliseconds per
// start; a whole process start is what scripts/coldstart measures.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "platform/base/Log.h"
#include "platform/render/Display.h"
#include "support/TempFolder.h"

namespace {

using StartClock = std::chrono::steady_clock;

double millisecondsSince(StartClock::time_point& mark) {
    StartClock::time_point now = StartClock::now();
    double ms = std::chrono::duration<double, std::milli>(now - mark).count();
    mark = now;
    return ms;
}

void BM_StartupPhases(benchmark::State& state) {
    plat::Log::setQuiet(true);
    pipette::test::TempFolder data;
    pipette::AppOptions options;
    options.headless = true;
    options.render = pipette::RenderMode::Offscreen;
    options.dataDir = data.file("data");
    double session = 0, display = 0, scene = 0, firstFrame = 0;
    for (auto _ : state) {
        StartClock::time_point mark = StartClock::now();
        pipette::GameSession game(options);
        session += millisecondsSince(mark);
        if (!game.openDisplay()) {
            state.SkipWithError("no OpenGL ES context");
            return;
        }
        display += millisecondsSince(mark);
        if (!game.start()) {
            state.SkipWithError("the main scene does not load");
            return;
        }
        scene += millisecondsSince(mark);
        game.runFrame();
        game.display()->finish();
        firstFrame += millisecondsSince(mark);
    }
    using benchmark::Counter;
    state.counters["session_ms"] = Counter(session, Counter::kAvgIterations);
    state.counters["display_ms"] = Counter(display, Counter::kAvgIterations);
    state.counters["scene_ms"] = Counter(scene, Counter::kAvgIterations);
    state.counters["first_frame_ms"] = Counter(firstFrame, Counter::kAvgIterations);
}
BENCHMARK(BM_StartupPhases)->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace
