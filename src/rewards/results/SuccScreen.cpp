#include "rewards/results/SuccScreen.h"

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

// Both buttons would first offer an interstitial when one is due; with no ad mediator in the game
// none ever is, so they act at once.

void SuccScreen::ClickNextLevel() { NextLevel(); }

void SuccScreen::OnClickTryAgain() {
    // The success sequence has already stored the next level number; replaying steps it back.
    User& user = Game::User();
    user.LevelNum(user.LevelNum() - 1);
    if (GamePlay* play = GamePlay::Instance.get()) play->Restart();
}

void SuccScreen::NextLevel() {
    if (GamePlay* play = GamePlay::Instance.get()) play->NextLevel();
}

} // namespace pipette
