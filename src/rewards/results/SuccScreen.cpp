#include "rewards/results/SuccScreen.h"

#include "ads/mediator/Ads.h"
#include "analytics/wrapper/GAWrapper.h"
#include "core/play/GamePlay.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/utils/RandomTools.h"
#include "platform/anim/StateAnimator.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIText.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(SuccScreen)

void SuccScreen::describe(plat::ClassBuilder<SuccScreen>& c) {
    c.field("LevelText", &SuccScreen::LevelText)
        .field("Emoji", &SuccScreen::Emoji)
        .field("EmojiSprites", &SuccScreen::EmojiSprites)
        .field("Anim", &SuccScreen::Anim)
        .field("TouchMask", &SuccScreen::TouchMask)
        .field("BtnContinue1", &SuccScreen::BtnContinue1)
        .field("BtnTryAgain", &SuccScreen::BtnTryAgain)
        .field("BtnContinue2", &SuccScreen::BtnContinue2)
        .method("ClickNextLevel", &SuccScreen::ClickNextLevel)
        .method("OnClickTryAgain", &SuccScreen::OnClickTryAgain)
        .method("NextLevel", &SuccScreen::NextLevel);
}

void SuccScreen::onStart() {
    const GamePlay* play = GamePlay::Instance.get();
    if (LevelText && play) LevelText->setText("Level " + std::to_string(play->CurrentLevel));
    // A template without candidates keeps whatever emoji it shows.
    if (Emoji && !EmojiSprites.empty()) Emoji->setSprite(RandomTools::PickRandomOne(EmojiSprites));
}

// Both buttons first play an interstitial when one is due and act once it is over (or failed);
// otherwise they act at once. The screen itself is gone by the time the ad ends when something
// else cleared the pop-ups, so the callbacks hold nothing of it.

namespace {

void ReplaySolvedLevel() {
    // The success sequence has already stored the next level number; replaying steps it back.
    User& user = Game::User();
    user.LevelNum(user.LevelNum() - 1);
    if (GamePlay* play = GamePlay::Instance.get()) play->Restart();
}

void GoToNextLevel() {
    if (GamePlay* play = GamePlay::Instance.get()) play->NextLevel();
}

Ads* DueInterstitial() {
    Ads* ads = Ads::Instance;
    return ads && ads->CanPlayInterstitial() ? ads : nullptr;
}

} // namespace

void SuccScreen::ClickNextLevel() {
    const int level = GamePlay::Instance ? GamePlay::Instance->CurrentLevel : 0;
    Ads* ads = DueInterstitial();
    if (!ads) {
        NextLevel();
        return;
    }
    ads->ShowInterstitial([level](bool isReqSucc, bool, Advertiser) {
        if (isReqSucc && Ads::Instance) {
            Ads::Instance->PlayedInterstitialAds();
            GAWrapper::PE_SuccessPageInterstitialOnClickNext(level);
        }
        GoToNextLevel();
    });
}

void SuccScreen::OnClickTryAgain() {
    Ads* ads = DueInterstitial();
    if (!ads) {
        ReplaySolvedLevel();
        return;
    }
    ads->ShowInterstitial([](bool isReqSucc, bool, Advertiser) {
        if (isReqSucc && Ads::Instance) Ads::Instance->PlayedInterstitialAds();
        ReplaySolvedLevel();
    });
}

void SuccScreen::NextLevel() { GoToNextLevel(); }

} // namespace pipette
