// One frame with a reward scene up over the solved level: the frame reward, whose showcase
// camera renders the new frame around the painting into its texture every frame, and the gift
// box with its rays turning. Argument 0 steps the game alone; 1 also renders on the offscreen
// surface at the device's resolution.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameSession.h"
#include "core/play/GamePlay.h"
#include "framework/ui/UIManager.h"
#include "platform/base/Log.h"
#include "platform/content/SceneLoader.h"
#include "platform/render/Display.h"
#include "platform/runtime/Engine.h"
#include "support/TempFolder.h"

namespace {

using pipette::GamePlay;

struct RewardSceneGame {
    RewardSceneGame(bool render, const char* scene) {
        plat::Log::setQuiet(true);
        options.headless = true;
        options.render = render ? pipette::RenderMode::Offscreen : pipette::RenderMode::None;
        options.dataDir = data.file("data");
        session = std::make_unique<pipette::GameSession>(options);
        ok = (!render || session->openDisplay()) && session->start();
        for (int i = 0; ok && i < 5; ++i) session->runFrame();
        ok = ok && GamePlay::Instance;
        if (!ok) return;
        GamePlay::Instance->EnterResultState();
        if (std::string(scene) == GamePlay::FrameSceneName)
            GamePlay::Instance->ShowFrameScene();
        else
            GamePlay::Instance->ShowGiftScene();
        for (int i = 0; i < 30; ++i) session->runFrame(); // in, and past its pop-in
        ok = session->engine().service<plat::SceneLoader>().isLoaded(scene);
    }
    pipette::test::TempFolder data; // first in, so it outlives the session that writes to it
    pipette::AppOptions options;
    std::unique_ptr<pipette::GameSession> session;
    bool ok = false;
};

void runSceneFrames(benchmark::State& state, const char* scene) {
    const bool render = state.range(0) != 0;
    RewardSceneGame game(render, scene);
    if (!game.ok) {
        state.SkipWithError("the game or the scene did not come up (or no offscreen surface)");
        return;
    }
    state.SetLabel(render ? "rendered" : "stepped");
    plat::Display* display = game.session->display();
    for (auto _ : state) {
        game.session->runFrame();
        if (display) display->finish();
    }
}

void BM_FrameSceneFrame(benchmark::State& state) { runSceneFrames(state, GamePlay::FrameSceneName); }
BENCHMARK(BM_FrameSceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_GiftBoxSceneFrame(benchmark::State& state) { runSceneFrames(state, GamePlay::GiftSceneName); }
BENCHMARK(BM_GiftBoxSceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
