// A rendered frame of the game at the phone's resolution (1080 x 2340) on the software
// rasteriser, beside the floor it is held to: one full-screen lit pass at that size (a camera
// clearing colour and depth, one quad of the default lit material covering the screen). Each
// iteration runs one engine frame and waits for the GPU; "cpu_ms" is the CPU time of the whole
// process per frame, the rasteriser's threads included, which is what a phone's battery pays.
#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>

#include "app/GameSession.h"
#include "platform/base/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDrawer.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Engine.h"
#include "support/TempFolder.h"

namespace {

constexpr int kPhoneWidth = 1080, kPhoneHeight = 2340;

double processCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

template <class Frame>
void timeFrames(benchmark::State& state, plat::Engine& engine, plat::Display& display, Frame frame) {
    for (int i = 0; i < 3; ++i) frame(); // first-use shader builds and uploads stay outside
    display.finish();
    double start = processCpuMs();
    for (auto _ : state) {
        frame();
        display.finish();
    }
    state.counters["cpu_ms"] =
        benchmark::Counter(processCpuMs() - start, benchmark::Counter::kAvgIterations);
    const plat::RenderSystem::Stats& stats = engine.service<plat::RenderSystem>().frameStats();
    state.counters["draws"] = stats.drawCalls;
    state.counters["views"] = stats.views;
}

void BM_FullScreenLitPass(benchmark::State& state) {
    plat::Log::setQuiet(true);
    plat::DisplayOptions o;
    o.offscreen = true;
    o.width = kPhoneWidth;
    o.height = kPhoneHeight;
    auto display = plat::Display::open(o);
    if (!display) {
        state.SkipWithError("no OpenGL ES context");
        return;
    }
    plat::Engine engine;
    plat::SceneObject* cam = engine.createObject("Camera");
    cam->transform().setPosition({0, 0, -1});
    cam->addComponent<plat::Camera>();
    engine.createObject("Sun")->addComponent<plat::Light>()->transform().setEulerAngles({30, 20, 0});
    plat::SceneObject* quad = engine.createObject("Quad");
    quad->transform().setLocalScale({8, 8, 1}); // well past the view at this distance
    quad->addComponent<plat::MeshHolder>()->setMesh(plat::Mesh::quad());
    quad->addComponent<plat::MeshDrawer>();
    // The floor is the pass itself: a still scene would otherwise draw nothing after its first frame.
    engine.service<plat::RenderSystem>().setRepaintPlanner(false);
    timeFrames(state, engine, *display, [&engine] { engine.runFrame(); });
}
BENCHMARK(BM_FullScreenLitPass)->Unit(benchmark::kMillisecond);

// The first screen a player sees (the hall over the first level), settled for a second.
void BM_GameFrameAtPhoneSize(benchmark::State& state) {
    plat::Log::setQuiet(true);
    pipette::test::TempFolder data;
    pipette::AppOptions options;
    options.headless = true;
    options.render = pipette::RenderMode::Offscreen; // the default device is 1080 x 2340
    options.dataDir = data.file("data");
    pipette::GameSession game(options);
    if (!game.openDisplay() || !game.start()) {
        state.SkipWithError("no offscreen surface or the game did not start");
        return;
    }
    for (int i = 0; i < 60; ++i) game.runFrame();
    timeFrames(state, game.engine(), *game.display(), [&game] { game.runFrame(); });
}
BENCHMARK(BM_GameFrameAtPhoneSize)->Unit(benchmark::kMillisecond);

} // namespace
