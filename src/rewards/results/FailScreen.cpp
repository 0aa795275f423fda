/*
 * Runs the failure pop-up: which buttons it shows, the revive countdown and the ways back into
 * play. Show lays the screen out and, when a revive is on offer, starts CountDown, which redraws
 * each frame and ends by laying the screen out again without the offer. The no-thanks and restart
 * buttons both end in Restart, which may request an interstitial, then zeroes the score and
 * restarts the level. GamePlay and Ads are looked up when needed, and either may be missing.
 */
#include "rewards/results/FailScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/mediator/Ads.h"
#include "analytics/wrapper/GAWrapper.h"
#include "core/display/ProgressUI.h"
#include "core/play/GamePlay.h"
#include "platform/base/Log.h"
#include "platform/input/BackButton.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIText.h"
#include "rewards/results/ResultScoreUI.h"

namespace pipette {

namespace {

void SetActive(const plat::Handle<plat::SceneObject>& o, bool active) {
    if (o) o->setActive(active);
}

int CurrentLevel() {
    const GamePlay* play = GamePlay::Instance.get();
    return play ? play->CurrentLevel : 0;
}

} // namespace

PLAT_DEFINE_COMPONENT(FailScreen)

void FailScreen::describe(plat::ClassBuilder<FailScreen>& c) {
    c.field("Progress", &FailScreen::Progress)
        .field("ResultScoreUi", &FailScreen::ResultScoreUi)
        .field("ArriveUI", &FailScreen::ArriveUI)
        .field("NoArriveUI", &FailScreen::NoArriveUI)
        .field("IsArrive", &FailScreen::IsArrive)
        .field("BtnRestart", &FailScreen::BtnRestart)
        .field("NetworkFail", &FailScreen::NetworkFail)
        .field("BtnRevive", &FailScreen::BtnRevive)
        .field("BtnNoThanks", &FailScreen::BtnNoThanks)
        .field("NodeScore", &FailScreen::NodeScore)
        .field("NodeProgress", &FailScreen::NodeProgress)
        .field("NodeCountdown", &FailScreen::NodeCountdown)
        .field("CountdownText", &FailScreen::CountdownText)
        .field("CountdownProgress", &FailScreen::CountdownProgress)
        .method("Show", &FailScreen::Show)
        .method("ClickNoThanks", &FailScreen::ClickNoThanks)
        .method("ClickVideoRevive", &FailScreen::ClickVideoRevive)
        .method("ClickRestart", &FailScreen::ClickRestart)
        .method("Restart", &FailScreen::Restart);
}

void FailScreen::onStart() {
    // The back button does what the pop-up's way out does, and nothing under the pop-up hears it.
    engine().service<plat::BackButton>().addWayOut(BtnNoThanks, [this] { ClickNoThanks(); }, this);
    SetActive(ArriveUI, IsArrive);
    SetActive(NoArriveUI, !IsArrive);
    SetActive(NodeScore, IsArrive);
    SetActive(NodeProgress, !IsArrive);
    if (Progress) Progress->RefreshResultUI(false);
    for (auto& score : ResultScoreUi)
        if (score) score->Refresh();
}

void FailScreen::Layout(bool canRevive) {
    SetActive(NetworkFail, false);
    SetActive(BtnRestart, !canRevive);
    SetActive(NodeCountdown, canRevive);
    SetActive(BtnRevive, canRevive);
    SetActive(BtnNoThanks, false);
    // The score node needs IsArrive and waits until the offer is over; NodeProgress does not
    // depend on the offer.
    SetActive(NodeScore, IsArrive && !canRevive);
    SetActive(NodeProgress, !IsArrive);
}

void FailScreen::Show(bool canRevive) {
    Layout(canRevive);
    // Stopped by name first, so a second Show does not leave two countdowns running, and
    // Show(false) keeps an earlier one from switching the layout later.
    stopRoutine("CountDown");
    if (!canRevive) return;
    if (CountdownText) CountdownText->setText("5");
    if (CountdownProgress) CountdownProgress->setFillAmount(1.0f);
    startRoutine(CountDown(), "CountDown");
}

plat::Routine FailScreen::CountDown() {
    const float d = CountdownSeconds;
    // Kept as a double, so the subtraction below is done in double and just the small difference
    // is narrowed to float.
    const double start = engine().time().time();
    float t = 0.0f;
    for (;;) {
        // The test is strict and comes before the drawing: at t = 5 exactly the text reads "0" and
        // the bar is empty, and the switch follows on a later step.
        if (t > d) {
            // The same switch as Show(false); calling Show itself would stop this very routine
            // from inside its own step.
            Layout(false);
            co_return;
        }
        if (t > NoThanksAfterSeconds && BtnNoThanks && !BtnNoThanks->activeSelf()) BtnNoThanks->setActive(true);
        if (CountdownProgress) CountdownProgress->setFillAmount(std::clamp((d - t) / d, 0.0f, 1.0f));
        // Rounding up shows the seconds still to go: at t = 2.3 the remaining 2.7 s read "3",
        // while the bar stands at 0.54.
        if (CountdownText) CountdownText->setText(std::to_string(static_cast<int>(std::ceil(d - t))));
        t = static_cast<float>(engine().time().time() - start);
        co_await plat::NextFrame{};
    }
}

void FailScreen::ClickNoThanks() {
    // Off and on again restarts the screen's animations (and stops its routines).
    object().setActive(false);
    object().setActive(true);
    SetActive(BtnNoThanks, false);
    GAWrapper::PE_VideoReviveClick(false, CurrentLevel());
    stopRoutine("CountDown");
    Restart(true);
}

void FailScreen::ClickVideoRevive() { GAWrapper::PE_VideoReviveClick(true, CurrentLevel()); }

void FailScreen::ClickRestart() { Restart(true); }

void FailScreen::Restart(bool needAds) {
    // The restart does not wait for the interstitial: it plays over the level's new start, and
    // its outcome only decides whether it is recorded.
    const int level = CurrentLevel();
    if (Ads* ads = Ads::Instance; needAds && ads && ads->CanPlayInterstitial()) {
        plat::Log::info("Play ads");
        // The callback captures the level number and not this, so it does not need the pop-up to
        // exist any more and records the level that failed. Ads is looked up again inside because
        // it may be gone by then.
        ads->ShowInterstitial([level](bool isReqSucc, bool, Advertiser) {
            if (!isReqSucc || !Ads::Instance) return;
            Ads::Instance->PlayedInterstitialAds();
            GAWrapper::PE_FailPageInterstitialOnClickRestart(level);
        });
    }
    GamePlay* play = GamePlay::Instance.get();
    if (!play) return;
    play->Score(0);
    play->Restart();
}

// Waits in real time, so a time scale of 0 cannot hold it up. Unlike Restart, it leaves the score
// alone before entering play.
plat::Routine FailScreen::DoReviveDelay() {
    co_await plat::RealSeconds{ReviveDelaySeconds};
    const int level = CurrentLevel();
    GAWrapper::PE_VideoRevive(level);
    GAWrapper::RE_VideRevive();
    if (GamePlay* play = GamePlay::Instance.get()) play->EnterGameState();
}

plat::Routine FailScreen::DoReviveFailDelay() {
    co_await plat::RealSeconds{ReviveDelaySeconds};
    Restart(false);
}

} // namespace pipette
