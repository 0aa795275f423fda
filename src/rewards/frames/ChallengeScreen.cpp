/*
 * Lets the player take or skip a challenge, with two flags deciding which presses count. m_asking
 * holds off a second video request while one is pending, and m_decided makes the first outcome
 * final, be it a granted video in OnVideo or a press on "next". That press, once any interstitial
 * is over, and NextLevel both end in SkipTheChallenge.
 */
#include "rewards/frames/ChallengeScreen.h"

#include "analytics/wrapper/GAWrapper.h"
#include "core/play/GamePlay.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/input/BackButton.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "rewards/frames/RewardAds.h"

namespace pipette {

namespace {

// The pop-up may be gone by the time an interstitial ends, so the skip holds nothing of it.
void SkipTheChallenge() {
    User& user = Game::User();
    // The stored number moves on, say from 7 to 8, before the next level is started, and also when
    // there is no play controller.
    user.LevelNum(user.LevelNum() + 1);
    if (GamePlay* play = GamePlay::Instance.get()) {
        play->NeedTransitionCamera = true;
        play->NextLevel();
    }
}

} // namespace

PLAT_DEFINE_COMPONENT(ChallengeScreen)

void ChallengeScreen::describe(plat::ClassBuilder<ChallengeScreen>& c) {
    c.method("OnClickPaint", &ChallengeScreen::OnClickPaint)
        .method("OnClickNext", &ChallengeScreen::OnClickNext)
        .method("NextLevel", &ChallengeScreen::NextLevel);
}

// A back press skips the challenge, as "next" does.
void ChallengeScreen::onCreate() {
    UIScreen::onCreate();
    engine().service<plat::BackButton>().add(
        [this] {
            OnClickNext();
            return true;
        },
        this);
}

void ChallengeScreen::OnClickPaint() {
    if (m_decided || m_asking) return;
    m_asking = true;
    plat::Handle<ChallengeScreen> self = handle<ChallengeScreen>();
    RewardAds::ShowRewarded(AdPlacement::Challenge, [self](bool granted) {
        if (self) self->OnVideo(granted);
    });
}

void ChallengeScreen::OnVideo(bool granted) {
    // Cleared after a refusal too, so the button can ask again.
    m_asking = false;
    // "Next" can be pressed while the video is pending; a grant that comes after it is ignored.
    if (!granted || m_decided) return;
    m_decided = true;
    GAWrapper::PE_Challenge(RewardAds::CurrentLevel());
    engine().destroy(&object());
}

void ChallengeScreen::OnClickNext() {
    if (m_decided) return;
    m_decided = true;
    RewardAds::InterstitialThen(nullptr, SkipTheChallenge);
}

void ChallengeScreen::NextLevel() { SkipTheChallenge(); }

} // namespace pipette
