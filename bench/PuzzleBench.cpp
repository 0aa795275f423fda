// The puzzle on the largest level of table A (the most stored vertices): how long the reset
// takes to tear the level down and bring it in again up to the moment taps count (no camera
// slide), and what one frame of play costs with the normal rotation pushed to every region and
// the scene rendered on the offscreen surface at the device's resolution.
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "core/level/Level.h"
#include "core/play/GamePlay.h"
#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/render/Display.h"
#include "platform/runtime/Engine.h"
#include "support/TempFolder.h"

namespace {

using pipette::GamePlay;

// The level number (1-based row of table A) whose template stores the most vertices.
int largestLevel(std::string& name) {
    std::string content = PIPETTE_DEFAULT_CONTENT;
    std::ifstream in(content + "/Table/LevelTable_LevelDatas_a.json");
    nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
    int best = 1;
    size_t most = 0;
    const auto& rows = table["LevelDatas"];
    for (size_t i = 0; i < rows.size(); ++i) {
        std::string level = rows[i].value("Name", std::string());
        std::ifstream lf(content + "/Levels/" + level + ".json");
        nlohmann::json tree = nlohmann::json::parse(lf, nullptr, false);
        size_t vertices = 0;
        for (const auto& region : tree["children"])
            for (const auto& c : region["components"])
                if (c["type"] == "DynamicMesh") vertices += c["fields"]["vertices"].size();
        if (vertices > most) {
            most = vertices;
            best = static_cast<int>(i) + 1;
            name = level;
        }
    }
    return best;
}

struct Game {
    explicit Game(pipette::RenderMode render) {
        plat::Log::setQuiet(true);
        options.headless = true;
        options.render = render;
        options.dataDir = data.file("data");
        level = largestLevel(name);
        session = std::make_unique<pipette::GameSession>(options);
        pipette::AutoplayBot::SetStartLevel(*session, level);
        ok = session->openDisplay() && session->start();
        for (int i = 0; ok && i < 5; ++i) session->runFrame();
        ok = ok && GamePlay::Instance && GamePlay::Instance->Level;
    }
    pipette::test::TempFolder data; // first in, so it outlives the session that writes to it
    pipette::AppOptions options;
    std::unique_ptr<pipette::GameSession> session;
    std::string name;
    int level = 1;
    bool ok = false;
};

void BM_LevelLoad(benchmark::State& state) {
    Game game(pipette::RenderMode::None);
    if (!game.ok) {
        state.SkipWithError("the game did not start");
        return;
    }
    state.SetLabel(game.name);
    for (auto _ : state) {
        GamePlay::Instance->ResetGame(); // steps 1-7 run at once without the slide
        benchmark::DoNotOptimize(GamePlay::Instance->IsStageReady);
        state.PauseTiming();
        // The old level is freed at the end of the frame; the goal capture follows a frame later.
        game.session->runFrame();
        game.session->runFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LevelLoad)->Unit(benchmark::kMillisecond);

void BM_PlayFrame(benchmark::State& state) {
    Game game(pipette::RenderMode::Offscreen);
    if (!game.ok || !game.session->display()) {
        state.SkipWithError("no offscreen surface or the game did not start");
        return;
    }
    state.SetLabel(game.name + ", " + std::to_string(GamePlay::Instance->Level->paintFloors.size()) + " regions");
    plat::Display& display = *game.session->display();
    for (auto _ : state) {
        game.session->runFrame();
        display.finish();
    }
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond);

} // namespace
