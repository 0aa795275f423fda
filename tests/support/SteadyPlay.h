#pragma once
#include <memory>

#include <glm/glm.hpp>

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "core/dropper/Dropper.h"
#include "core/play/GamePlay.h"
#include "support/TempFolder.h"

namespace pipette::test {

// The real game from a fresh data folder, headless at 1/60 s a frame (offscreen-rendered or not),
// brought to idle play: the level takes taps and its opening has played out, so nothing moves
// until someone taps. The steady-frame test and the benchmarks count and time what follows.
class SteadyPlay {
public:
    static constexpr int kSettleLimit = 600;
    static constexpr int kOpeningFrames = 240;

    // A screen size other than the default phone's (1080 x 2340) makes the device a phone of that size.
    SteadyPlay(int level, bool offscreen, glm::ivec2 screen = glm::ivec2(0)) {
        options.headless = true;
        options.render = offscreen ? RenderMode::Offscreen : RenderMode::None;
        options.dataDir = folder.file("data");
        options.seed = 1; // the ads' schedule and the wall clock repeat from run to run
        if (screen.x > 0) options.device = folder.writeJson("device.json", {{"screen", {screen.x, screen.y}}});
        session = std::make_unique<GameSession>(options);
        if (offscreen && !session->openDisplay()) return;
        AutoplayBot::SetStartLevel(*session, level);
        if (!session->start()) return;
        for (int i = 0; i < kSettleLimit && !playing(); ++i) session->runFrame();
        frames(kOpeningFrames);
        ready = playing();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) session->runFrame();
    }
    static bool playing() {
        GamePlay* p = GamePlay::Instance.get();
        return p && p->IsGameState() && p->IsStageReady && !p->IsResetting() && p->Dropper && !p->Dropper->IsDoing;
    }

    TempFolder folder;
    AppOptions options;
    std::unique_ptr<GameSession> session;
    bool ready = false;
};

} // namespace pipette::test
