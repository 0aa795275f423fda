#pragma once
#include <vector>

#include "framework/ui/UISingletonScreen.h"
#include "platform/runtime/Routine.h"

namespace plat {
class UIImage;
class UIText;
} // namespace plat

namespace pipette {

class ProgressUI;
class ResultScoreUI;

// The level-failed pop-up: a revive offer with a five-second countdown, whose no-thanks button
// shows after two seconds, then the plain restart button. It never closes itself: entering play
// clears the pop-up layer.
//
// The countdown after Show(true), on game time (it halts while the time scale is 0):
//   0 s        "5", full bar; revive button, no restart button, no-thanks hidden
//   > 2 s      no-thanks shows
//   > 5 s      Show(false): the restart button replaces the offer; nothing restarts by itself
class FailScreen : public UISingletonScreen<FailScreen> {
    PLAT_COMPONENT(FailScreen, UISingletonScreen<FailScreen>)
public:
    static constexpr float CountdownSeconds = 5.0f;
    static constexpr float NoThanksAfterSeconds = 2.0f;
    static constexpr float ReviveDelaySeconds = 0.1f; // real time

    plat::Handle<ProgressUI> Progress;
    std::vector<plat::Handle<ResultScoreUI>> ResultScoreUi;
    plat::Handle<plat::SceneObject> ArriveUI;
    plat::Handle<plat::SceneObject> NoArriveUI;
    bool IsArrive = false;
    plat::Handle<plat::SceneObject> BtnRestart;
    plat::Handle<plat::SceneObject> NetworkFail;
    plat::Handle<plat::SceneObject> BtnRevive;
    plat::Handle<plat::SceneObject> BtnNoThanks;
    plat::Handle<plat::SceneObject> NodeScore;
    plat::Handle<plat::SceneObject> NodeProgress;
    plat::Handle<plat::SceneObject> NodeCountdown;
    plat::Handle<plat::UIText> CountdownText;
    plat::Handle<plat::UIImage> CountdownProgress;

    static void describe(plat::ClassBuilder<FailScreen>& c);

    void Show(bool canRevive);
    void ClickNoThanks();
    void ClickVideoRevive();
    void ClickRestart();
    void Restart(bool needAds);

    // Where a granted revive video resumes play on the same level, and where a refused one
    // restarts it; the revive offer has no ad placement yet, so nothing starts them.
    plat::Routine DoReviveDelay();
    plat::Routine DoReviveFailDelay();

    void onStart() override;

private:
    void Layout(bool canRevive);
    plat::Routine CountDown();
};

} // namespace pipette
