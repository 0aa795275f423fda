/*
 * Fills the global class registry with the game's own screens and the framework parts they are
 * built on, passing the static class info of each class and creating no screen itself. The plain
 * widgets are registered apart, by registerUiClasses. A new class that is to join these needs an
 * include and an add line here.
 */
#include "rewards/ScreensClasses.h"

#include "core/display/GameScreen.h"
#include "core/display/GuideScreen.h"
#include "core/display/ProgressUI.h"
#include "framework/ui/TouchPad.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UIRectLayout.h"
#include "framework/ui/UIScreen.h"
#include "platform/runtime/Reflection.h"
#include "rewards/bidding/CoinBidding.h"
#include "rewards/frames/ChallengeScreen.h"
#include "rewards/frames/FrameScreen.h"
#include "rewards/frames/GiftBoxScreen.h"
#include "rewards/hall/CoinUI.h"
#include "rewards/hall/MainScreen.h"
#include "rewards/hall/SettingScreen.h"
#include "rewards/hall/UIRate.h"
#include "rewards/results/FailScreen.h"
#include "rewards/results/PausedScreen.h"
#include "rewards/results/ResultScoreUI.h"
#include "rewards/results/ReviveScreen.h"
#include "rewards/results/SuccScreen.h"
#include "rewards/shop/CarSkinItemUI.h"
#include "rewards/shop/ShopScreen.h"
#include "rewards/skinreward/SkinReward.h"
#include "rewards/skip/SkipButton.h"
#include "rewards/reward/CoinReward.h"
#include "rewards/reward/RewardProgress.h"

namespace pipette {

void registerScreensClasses() {
    plat::ClassRegistry& r = plat::ClassRegistry::global();
    // The framework's types come first; CoinBidding and ChallengeScreen, further down, name
    // UIScreen as their base.
    r.add(UIScreen::staticClassInfo());
    r.add(UIManager::staticClassInfo());
    r.add(UIRectLayout::staticClassInfo());
    r.add(TouchPad::staticClassInfo());
    r.add(GameScreen::staticClassInfo());
    r.add(GuideScreen::staticClassInfo());
    r.add(ProgressUI::staticClassInfo());
    r.add(MainScreen::staticClassInfo());
    r.add(SettingScreen::staticClassInfo());
    r.add(CoinUI::staticClassInfo());
    r.add(UIRate::staticClassInfo());
    r.add(SuccScreen::staticClassInfo());
    r.add(FailScreen::staticClassInfo());
    r.add(ReviveScreen::staticClassInfo());
    r.add(PausedScreen::staticClassInfo());
    r.add(ResultScoreUI::staticClassInfo());
    r.add(ShopScreen::staticClassInfo());
    r.add(CarSkinItemUI::staticClassInfo());
    r.add(SkipButton::staticClassInfo());
    r.add(CoinReward::staticClassInfo());
    r.add(RewardProgress::staticClassInfo());
    // From here on come screens met between levels: after a sale CoinBidding goes on to the frame
    // scene, the gift box, the skin reward or straight to the next level.
    r.add(CoinBidding::staticClassInfo());
    r.add(FrameScreen::staticClassInfo());
    r.add(GiftBoxScreen::staticClassInfo());
    r.add(ChallengeScreen::staticClassInfo());
    r.add(SkinReward::staticClassInfo());
}

} // namespace pipette
