// One frame of the game with a reward screen up after a solved level, rendered on the offscreen
// surface at the device's resolution: the coin reward's continue layout (its button breathing),
// the bidding at its first client, and the bidding while its six coins fly to the counter (each
// coin's anchors are animated as component fields).
#include <benchmark/benchmark.h>

#include <memory>

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "core/play/GamePlay.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/UIManager.h"
#include "platform/anim/StateAnimator.h"
#include "platform/base/Log.h"
#include "platform/render/Display.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "rewards/bidding/CoinBidding.h"
#include "support/TempFolder.h"

namespace {

using pipette::GamePlay;
using pipette::UIManager;

// The game on level 3 in its result state, as the success sequence leaves it for the rewards.
struct RewardGame {
    RewardGame() {
        plat::Log::setQuiet(true);
        options.headless = true;
        options.render = pipette::RenderMode::Offscreen;
        options.dataDir = data.file("data");
        session = std::make_unique<pipette::GameSession>(options);
        pipette::AutoplayBot::SetStartLevel(*session, 3);
        ok = session->openDisplay() && session->start();
        for (int i = 0; ok && i < 5; ++i) session->runFrame();
        ok = ok && GamePlay::Instance && UIManager::Instance && session->display();
        if (!ok) return;
        GamePlay::Instance->EnterResultState();
        frames(30);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) session->runFrame();
    }
    pipette::test::TempFolder data; // first in, so it outlives the session that writes to it
    pipette::AppOptions options;
    std::unique_ptr<pipette::GameSession> session;
    bool ok = false;
};

void BM_CoinRewardFrame(benchmark::State& state) {
    RewardGame game;
    if (!game.ok) {
        state.SkipWithError("no offscreen surface or the game did not start");
        return;
    }
    UIManager::Instance->ShowCoinReward(false);
    game.frames(60);
    plat::Display& display = *game.session->display();
    for (auto _ : state) {
        game.session->runFrame();
        display.finish();
    }
}
BENCHMARK(BM_CoinRewardFrame)->Unit(benchmark::kMillisecond);

void BM_BiddingFrame(benchmark::State& state) {
    RewardGame game;
    if (!game.ok) {
        state.SkipWithError("no offscreen surface or the game did not start");
        return;
    }
    UIManager::Instance->ShowCoinBidding();
    game.frames(60);
    plat::Display& display = *game.session->display();
    for (auto _ : state) {
        game.session->runFrame();
        display.finish();
    }
}
BENCHMARK(BM_BiddingFrame)->Unit(benchmark::kMillisecond);

void BM_BiddingCoinFlightFrame(benchmark::State& state) {
    RewardGame game;
    if (!game.ok) {
        state.SkipWithError("no offscreen surface or the game did not start");
        return;
    }
    UIManager::Instance->ShowCoinBidding();
    game.frames(2);
    auto* bidding = game.session->engine().findComponent<pipette::CoinBidding>();
    plat::SceneObject& flight = bidding->CashFly->object();
    plat::Display& display = *game.session->display();
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 40 == 0) { // measured: 0.4 to 1.05 s into the flight, coins in the air throughout
            state.PauseTiming();
            flight.setActive(false);
            flight.setActive(true);
            game.frames(24);
            state.ResumeTiming();
        }
        game.session->runFrame();
        display.finish();
    }
}
BENCHMARK(BM_BiddingCoinFlightFrame)->Unit(benchmark::kMillisecond);

} // namespace
