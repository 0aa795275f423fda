// What the screens and the sound pool cost per use: a frame in which three sounds start on
// reused pool sources (three idle ones wait there, so none is made) and their watchers check
// them; opening plus closing the settings pop-up, which builds its template (twenty objects
// with animators) and destroys it again; and the same for the skin shop, whose start copies its
// page of nine cells, sets up eighteen cells from the skin table and builds the preview's car.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/GameRegistry.h"
#include "device/audio/AudioManager.h"
#include "framework/profile/Game.h"
#include "platform/audio/SoundSource.h"
#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/UICanvas.h"
#include "rewards/skins/SkinManager.h"

namespace {

struct World {
    World() {
        plat::Log::setQuiet(true);
        pipette::registerAllClasses();
        engine.time().setClock(clock);
        engine.setFrameStep(1.0 / 60.0);
        engine.service<plat::Resources>().setRoot(PIPETTE_CONTENT_DIR);
    }
    std::shared_ptr<plat::ManualClock> clock = std::make_shared<plat::ManualClock>();
    plat::Engine engine;
};

void BM_ThreeSoundsOnTheIdlePool(benchmark::State& state) {
    World w;
    auto* audio = w.engine.createObject("AudioManager")->addComponent<pipette::AudioManager>();
    w.engine.runFrame(); // the base source
    for (int i = 0; i < 4; ++i) audio->PlaySound("pop_in", 1.0f);
    for (int i = 0; i < 60; ++i) w.engine.runFrame(); // the pool holds three idle sources now
    for (auto _ : state) {
        for (const char* name : {"pop_in", "pop_out", "ink_goal"}) audio->PlaySound(name, 1.0f);
        w.engine.runFrame();
        state.PauseTiming();
        for (auto& s : audio->audioSourceList) s->stop(); // the watchers free them next frame
        w.engine.runFrame();
        state.ResumeTiming();
    }
    state.counters["pool"] = static_cast<double>(audio->audioSourceList.size());
}
BENCHMARK(BM_ThreeSoundsOnTheIdlePool);

void BM_OpenAndCloseTheSettingsPopup(benchmark::State& state) {
    World w;
    auto* canvas = w.engine.createObject("Canvas");
    canvas->addComponent<plat::UICanvas>();
    auto popup = w.engine.service<plat::Resources>().load<plat::Template>("UI/SettingScreen");
    if (!popup) {
        state.SkipWithError("no UI/SettingScreen template");
        return;
    }
    for (auto _ : state) {
        plat::SceneObject* screen = popup->instantiate(w.engine, &canvas->transform());
        w.engine.runFrame();
        w.engine.destroy(screen);
        w.engine.runFrame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenAndCloseTheSettingsPopup);

void BM_OpenAndCloseTheShop(benchmark::State& state) {
    World w;
    pipette::Game::ResetServices();
    pipette::Game::SkinManager().Init();
    auto* canvas = w.engine.createObject("Canvas");
    canvas->addComponent<plat::UICanvas>();
    auto shop = w.engine.service<plat::Resources>().load<plat::Template>("UI/ShopScreen");
    if (!shop || pipette::Game::SkinManager().SkinList.size() < 18) {
        state.SkipWithError("no UI/ShopScreen template or skin table");
        return;
    }
    for (auto _ : state) {
        plat::SceneObject* screen = shop->instantiate(w.engine, &canvas->transform());
        w.engine.runFrame();
        w.engine.destroy(screen);
        w.engine.runFrame();
    }
    state.SetItemsProcessed(state.iterations());
    pipette::Game::ResetServices();
}
BENCHMARK(BM_OpenAndCloseTheShop)->Unit(benchmark::kMicrosecond);

} // namespace
