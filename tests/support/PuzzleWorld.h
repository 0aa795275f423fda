#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "core/dropper/Dropper.h"
#include "core/level/Level.h"
#include "core/level/PaintFloor.h"
#include "core/play/GamePlay.h"
#include "framework/ui/TouchPad.h"
#include "framework/ui/UIManager.h"
#include "platform/input/PointerEvent.h"
#include "platform/input/PointerRouter.h"
#include "platform/runtime/Engine.h"
#include "support/TempFolder.h"

namespace pipette::test {

// The real game, headless and without rendering, started on the main scene from a fresh data
// folder at a chosen level number, stepping 1/60 s per frame. Taps go where a player's would:
// through the pointer router to the touch surface (or, in a scene without one, straight to the
// play controller's release handler).
class PuzzleWorld {
public:
    // With RenderMode::Offscreen the game draws into an invisible surface, as --render offscreen.
    explicit PuzzleWorld(int level = 1, RenderMode render = RenderMode::None) {
        options.headless = true;
        options.render = render;
        options.dataDir = folder.file("data");
        session = std::make_unique<GameSession>(options);
        AutoplayBot::SetStartLevel(*session, level);
        started = session->openDisplay() && session->start();
        frames(1); // the controller's first frame: frame object, reset, play
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) session->runFrame();
    }
    plat::Engine& engine() { return session->engine(); }
    GamePlay& play() { return *GamePlay::Instance; }
    pipette::Level& level() { return *play().Level; }
    PaintFloor& region(int i) { return *level().paintFloors.at(static_cast<size_t>(i)); }
    pipette::Dropper& dropper() { return *play().Dropper; }

    // No reset running and the dropper at rest.
    bool idle() {
        GamePlay* p = GamePlay::Instance.get();
        return p && p->IsStageReady && !p->IsResetting() && p->Dropper && !p->Dropper->IsDoing;
    }
    // Idle and playing: a tap now counts.
    bool ready() { return idle() && GamePlay::Instance->IsGameState(); }
    // Runs frames until taps count; false if that never happens.
    bool settle(int limit = 600) { return waitFor([this] { return ready(); }, limit); }
    template <class Fn>
    bool waitFor(Fn done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    void pressAndRelease(glm::vec2 point) {
        UIManager* ui = UIManager::Instance.get();
        if (ui && ui->TouchPad && ui->TouchPad->isActiveAndEnabled()) {
            auto& router = engine().service<plat::PointerRouter>();
            router.down(point);
            frames(1);
            router.up(point);
            frames(1);
        } else {
            plat::PointerEventData e;
            e.position = e.pressPosition = point;
            play().OnPointerDown(e);
            play().OnPointerUp(e);
        }
    }
    // Taps region i at once, without waiting for anything.
    void tapNow(int i) {
        auto point = AutoplayBot::TapPoint(engine(), region(i));
        ASSERT_TRUE(point) << "no screen point reaches region " << i;
        pressAndRelease(*point);
    }
    // Taps region i once taps are taken, and lets the dropper finish.
    void tap(int i) {
        ASSERT_TRUE(settle()) << "the game never took taps";
        tapNow(i);
        ASSERT_TRUE(waitFor([this] { return idle(); })) << "the dropper never came to rest after tapping region " << i;
    }

    TempFolder folder;
    AppOptions options;
    std::unique_ptr<GameSession> session;
    bool started = false;
};

} // namespace pipette::test
