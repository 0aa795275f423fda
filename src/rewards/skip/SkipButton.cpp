/*
 * Polls for a skip video and turns a watched one into a level change. onUpdate() throttles
 * CheckVideo(), the one place that shows the button; a press stamps the click time that holds this
 * polling off, hides the button and hands the mediator a callback that completes the skip.
 */
#include "rewards/skip/SkipButton.h"

#include "ads/mediator/Ads.h"
#include "analytics/wrapper/GAWrapper.h"
#include "core/play/GamePlay.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(SkipButton)

void SkipButton::describe(plat::ClassBuilder<SkipButton>& c) {
    c.field("Button", &SkipButton::Button)
        .field("EnableSkip", &SkipButton::EnableSkip)
        .field("StartShowLevel", &SkipButton::StartShowLevel)
        .field("m_lastClickSkipTime", &SkipButton::m_lastClickSkipTime)
        .field("m_lastCheckVideoTime", &SkipButton::m_lastCheckVideoTime)
        .method("OnClickSkip", &SkipButton::OnClickSkip)
        .method("Hide", &SkipButton::Hide);
}

void SkipButton::SetShown(bool shown) {
    if (Button) Button->setActive(shown);
}

void SkipButton::Hide() { SetShown(false); }

void SkipButton::onUpdate() {
    const GamePlay* play = GamePlay::Instance.get();
    if (!play || !play->IsGameState()) return;
    const double now = engine().time().time();
    // After a press at 10.0 no check runs until the clock is past 12.0; the next one then runs at
    // once, since the last check is also at least two seconds old.
    if (now - m_lastClickSkipTime <= PressPauseSeconds) return;
    if (now - m_lastCheckVideoTime <= CheckIntervalSeconds) return;
    CheckVideo();
    m_lastCheckVideoTime = now;
}

// The remote switch is asked only once the level allows the button, and the mediator only when
// the switch is on, so early levels and ad-free players cost no readiness query.
void SkipButton::CheckVideo() {
    if (!EnableSkip) return;
    const GamePlay* play = GamePlay::Instance.get();
    const Ads* ads = Ads::Instance;
    const bool ready = play && play->CurrentLevel >= StartShowLevel && GAWrapper::ShowAd() && ads &&
                       ads->IsRewardedVideoReady(AdPlacement::SkipReward);
    // Compares with the object's real state, not a remembered flag, so a Hide() from elsewhere is
    // noticed at the next check.
    const bool shown = Button && Button->activeSelf();
    if (ready != shown) SetShown(ready);
}

void SkipButton::OnClickSkip() {
    m_lastClickSkipTime = engine().time().time();
    Hide();
    Ads* ads = Ads::Instance;
    if (!ads) return;
    // Set only once a mediator exists and before the request, so the callback is what clears it,
    // whatever the result.
    m_waitingForVideo = true;
    ads->ShowRewardedVideo(
        [self = handle<SkipButton>()](bool isReqSucc, bool isRewarded, Advertiser) {
            // The component may be gone when the answer comes; then only the flag is left alone
            // and an earned skip still goes ahead.
            if (SkipButton* button = self.get()) button->m_waitingForVideo = false;
            GamePlay* play = GamePlay::Instance.get();
            if (!isReqSucc || !isRewarded || !play) return;
            // The record and the event take the number of the level being skipped, so both come
            // before NextLevel().
            if (Ads::Instance) Ads::Instance->LastRewardVideoLevel = play->CurrentLevel;
            GAWrapper::PE_SkipClick(play->CurrentLevel);
            User& user = Game::User();
            user.LevelNum(user.LevelNum() + 1);
            play->NextLevel();
        },
        AdPlacement::SkipReward);
}

} // namespace pipette
