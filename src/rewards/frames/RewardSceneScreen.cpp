/*
 * Runs the choice between a rewarded video and no-thanks, and leaves the payout and the closing to
 * the subclass. A granted video goes through OnVideo to the reward animation, whose end calls
 * OnGetAnimFinished and so HandOutReward; a decline goes through OnNextLevel to NextLevel. A
 * subclass that overrides onStart must call this one, or no-thanks is neither timed nor tied to
 * the back button.
 */
#include "rewards/frames/RewardSceneScreen.h"

#include "analytics/wrapper/GAWrapper.h"
#include "platform/anim/StateAnimator.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/input/BackButton.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "rewards/frames/RewardAds.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(RewardSceneScreen)

void RewardSceneScreen::describe(plat::ClassBuilder<RewardSceneScreen>& c) {
    c.field("Anim", &RewardSceneScreen::Anim)
        .field("BtnCet", &RewardSceneScreen::BtnCet)
        .field("BtnNothank", &RewardSceneScreen::BtnNothank)
        .method("OnClickGet", &RewardSceneScreen::OnClickGet)
        .method("OnClickNothank", &RewardSceneScreen::OnClickNothank)
        .method("OnGetAnimFinished", &RewardSceneScreen::OnGetAnimFinished)
        .method("OnNextLevel", &RewardSceneScreen::OnNextLevel)
        .method("NextLevel", &RewardSceneScreen::NextLevel);
}

void RewardSceneScreen::onStart() {
    // The back button is the no-thanks button once it shows; before that the scene keeps it.
    engine().service<plat::BackButton>().addWayOut(BtnNothank, [this] { OnClickNothank(); }, this);
    startRoutine(NothankCo(), "NothankCo");
}

plat::Routine RewardSceneScreen::NothankCo() {
    if (BtnNothank) BtnNothank->setActive(false);
    co_await plat::Seconds{NothankAfterSeconds};
    if (BtnNothank) BtnNothank->setActive(true);
}

void RewardSceneScreen::PlayState(const char* state) {
    if (Anim) Anim->play(state, 0, 0.0f);
}

void RewardSceneScreen::OnClickGet() {
    if (Decided() || m_asking) return;
    m_asking = true;
    // The answer may come after the scene is gone; the handle then tests false and the answer is
    // dropped.
    plat::Handle<RewardSceneScreen> self = handle<RewardSceneScreen>();
    RewardAds::ShowRewarded(Placement(), [self](bool granted) {
        if (self) self->OnVideo(granted);
    });
}

void RewardSceneScreen::OnVideo(bool granted) {
    // Cleared before the check so that a refused video can be asked for again. No-thanks stays
    // usable during the request, so Decided() also drops a grant that comes after a decline.
    m_asking = false;
    if (!granted || Decided()) return;
    m_granted = true;
    // A grant inside the first two seconds would otherwise let no-thanks appear during the reward
    // animation.
    stopRoutine("NothankCo");
    ReportClick(true, RewardAds::CurrentLevel());
    PlayState(RewardState());
}

void RewardSceneScreen::OnGetAnimFinished() {
    if (!m_granted || m_rewarded) return;
    m_rewarded = true;
    HandOutReward();
}

void RewardSceneScreen::OnClickNothank() {
    if (Decided()) return;
    m_declined = true;
    PlayState("Close");
    callLater("OnNextLevel", CloseSeconds());
}

void RewardSceneScreen::OnNextLevel() {
    // Read once, so the decline and the interstitial are reported for the same level, however late
    // the ad's callback runs.
    const int level = RewardAds::CurrentLevel();
    ReportClick(false, level);
    plat::Handle<RewardSceneScreen> self = handle<RewardSceneScreen>();
    RewardAds::InterstitialThen([level] { GAWrapper::PE_SuccessPageInterstitialOnClickNext(level); },
                                [self] {
                                    if (self) self->NextLevel();
                                });
}

} // namespace pipette
