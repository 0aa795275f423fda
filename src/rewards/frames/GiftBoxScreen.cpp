/*
 * Counts level keys, opens the gift scene when enough have gathered, and pays out the coins shown
 * on the box. OpenIfDue works on the user's profile before the screen exists; onStart then picks
 * the amount, which m_coins carries to the payout. A granted video leads the base class to
 * HandOutReward, whose routine times the coin flight, credits the coins and closes the scene.
 */
#include "rewards/frames/GiftBoxScreen.h"

#include <string>

#include "analytics/wrapper/GAWrapper.h"
#include "core/play/GamePlay.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/utils/RandomTools.h"
#include "platform/anim/StateAnimator.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/SceneObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHelpers.h"
#include "platform/widgets/UIText.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(GiftBoxScreen)

void GiftBoxScreen::describe(plat::ClassBuilder<GiftBoxScreen>& c) {
    c.field("m_coins", &GiftBoxScreen::m_coins)
        .field("CoinsUI", &GiftBoxScreen::CoinsUI)
        .field("CashFly", &GiftBoxScreen::CashFly)
        .field("CoinIconRoot", &GiftBoxScreen::CoinIconRoot)
        .field("CoinText", &GiftBoxScreen::CoinText)
        .field("CoinAnim", &GiftBoxScreen::CoinAnim);
}

bool GiftBoxScreen::OpenIfDue() {
    User& user = Game::User();
    // The solved level's key counts at once: with 3 stored, this call makes 4 and opens the gift.
    // Without a play controller the count is stored instead, so the gift stays due for a later
    // call.
    const int keys = user.Keys.Value() + 1;
    GamePlay* play = GamePlay::Instance.get();
    if (keys < KeysPerGift || !play) {
        user.Keys.Value(keys);
        return false;
    }
    user.Keys.Value(0);
    play->ShowGiftScene();
    return true;
}

void GiftBoxScreen::onStart() {
    m_coins = RandomTools::PickRandomOne(GiftAmounts);
    if (CoinText) CoinText->setText("+" + std::to_string(m_coins));
    RewardSceneScreen::onStart();
}

void GiftBoxScreen::ReportClick(bool video, int level) const { GAWrapper::PE_GiftClick(video, level); }

void GiftBoxScreen::HandOutReward() {
    if (CashFly) CashFly->setActive(false);
    if (CoinsUI) CoinsUI->setActive(true);
    startRoutine(OpenCo(), "OpenCo");
}

plat::Routine GiftBoxScreen::OpenCo() {
    co_await plat::Seconds{0.2f};
    co_await plat::Seconds{0.1f};
    if (CoinIconRoot) plat::tweenScale(CoinIconRoot->transform(), 0.0f, ShrinkSeconds)->setEase(plat::Ease::Linear);
    // This is 0.01 s short of ShrinkSeconds, so the flight appears just as the last of the icon
    // vanishes.
    co_await plat::Seconds{0.29f};
    if (CashFly) CashFly->setActive(true);
    co_await plat::Seconds{FlySeconds};
    User& user = Game::User();
    user.AddCoins(m_coins);
    if (CoinAnim) CoinAnim->play("Close", 0, 0.0f);
    co_await plat::Seconds{0.2f};
    NextLevel();
}

void GiftBoxScreen::NextLevel() {
    if (GamePlay* play = GamePlay::Instance.get()) play->CloseGiftScene();
}

} // namespace pipette
