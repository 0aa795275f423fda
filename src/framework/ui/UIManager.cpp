/*
 * Switches between the hall, game and result views and opens pop-ups from templates. The view
 * methods go through SetShown for the permanent screens and ClearPopups for the Popup layer, while
 * the pop-up methods go through Create. The scene may leave handles unset: a missing screen is
 * skipped silently, a missing template or layer is logged. Callers find the manager through
 * Instance, which onCreate sets and onDestroy clears.
 */
#include "framework/ui/UIManager.h"

#include "core/display/GameScreen.h"
#include "core/display/GuideScreen.h"
#include "framework/ui/TouchPad.h"
#include "framework/ui/UISingletonScreen.h"
#include "framework/utils/TransformExtension.h"
#include "platform/base/Log.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/UIRect.h"
#include "rewards/hall/CoinUI.h"
#include "rewards/hall/MainScreen.h"
#include "rewards/results/PausedScreen.h"
#include "rewards/results/SuccScreen.h"
#include "rewards/shop/ShopScreen.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(UIManager)

void UIManager::describe(plat::ClassBuilder<UIManager>& c) {
    // Members are listed by hand, so a new field or method is not described until it is added
    // here; ShowSuccScreen and ShowPausedScreen, for example, are not listed.
    c.field("CoinUi", &UIManager::CoinUi)
        .field("Top", &UIManager::Top)
        .field("Popup", &UIManager::Popup)
        .field("ScoreTipRoot", &UIManager::ScoreTipRoot)
        .field("MainScreen", &UIManager::MainScreen)
        .field("GameScreen", &UIManager::GameScreen)
        .field("GuideScreen", &UIManager::GuideScreen)
        .field("TouchPad", &UIManager::TouchPad)
        .field("SuccScreenPrefab", &UIManager::SuccScreenPrefab)
        .field("PausedScreenPrefab", &UIManager::PausedScreenPrefab)
        .field("SkinRewardPrefab", &UIManager::SkinRewardPrefab)
        .field("SettingScreenPrefab", &UIManager::SettingScreenPrefab)
        .field("ChallengeScreenPrefab", &UIManager::ChallengeScreenPrefab)
        .field("ScoreTipPrefab", &UIManager::ScoreTipPrefab)
        .field("CoinRewardAPrefab", &UIManager::CoinRewardAPrefab)
        .field("CoinRewardBPrefab", &UIManager::CoinRewardBPrefab)
        .field("CoinBiddingPrefab", &UIManager::CoinBiddingPrefab)
        .field("UIRatePrefab", &UIManager::UIRatePrefab)
        .field("ShopScreenPrefab", &UIManager::ShopScreenPrefab)
        .method("ShowHallUI", &UIManager::ShowHallUI)
        .method("ShowGameUI", &UIManager::ShowGameUI)
        .method("ShowResultUI", &UIManager::ShowResultUI)
        .method("ShowSettingScreen", &UIManager::ShowSettingScreen)
        .method("ShowUIRate", &UIManager::ShowUIRate)
        .method("ShowShopScreen", &UIManager::ShowShopScreen);
}

void UIManager::onCreate() {
    if (Instance && Instance.get() != this) {
        // A reloaded scene brings its own manager; the first one keeps the screens it knows.
        engine().destroy(&object());
        return;
    }
    Instance = handle<UIManager>();
}

void UIManager::onDestroy() {
    // A duplicate manager destroyed by onCreate also ends up here, and without this test it would
    // clear the handle to the first one.
    if (Instance.get() == this) Instance.reset();
}

void UIManager::SetScore(int score) {
    if (GameScreen) GameScreen->SetScore(score);
}

void UIManager::SetProgresss(float p) {
    if (GameScreen) GameScreen->SetProgresss(p, false);
}

// Sets level, progress and score together; without a game screen none of them is kept for later.
void UIManager::ResetGameScreen(int levelNum, float progress, int score) {
    if (!GameScreen) return;
    GameScreen->SetLevel(levelNum);
    GameScreen->SetProgresss(progress, false);
    GameScreen->SetScore(score);
}

// Accepts null, so the view methods can pass an unset handle's get() without testing it first.
void UIManager::SetShown(plat::Component* screen, bool shown) {
    if (screen) screen->object().setActive(shown);
}

void UIManager::ClearPopups() {
    if (Popup) TransformExtension::DestroyChildren(Popup->transform());
}

void UIManager::ShowHallUI() {
    SetShown(GameScreen.get(), false);
    SetShown(MainScreen.get(), true);
    SetShown(TouchPad.get(), true);
    ClearPopups();
}

void UIManager::ShowGameUI() {
    SetShown(GameScreen.get(), true);
    SetShown(MainScreen.get(), false);
    SetShown(TouchPad.get(), true);
    ClearPopups();
    // Cleared on the main screen even though it has just been hidden, so the flag is already false
    // when that screen is shown again.
    if (MainScreen) MainScreen->NeedClickToStart = false;
}

// Leaves the game screen as it was; ShowFailUI is the call that hides it.
void UIManager::ShowResultUI() {
    SetShown(MainScreen.get(), false);
    SetShown(TouchPad.get(), false);
    ClearPopups();
}

void UIManager::ShowFailUI() { SetShown(GameScreen.get(), false); }

// The name in `what` serves only the error line; the template alone decides what is built.
plat::SceneObject* UIManager::Create(const Prefab& prefab, const plat::Handle<plat::UIRect>& layer, const char* what) {
    if (!prefab || !layer) {
        plat::Log::error(std::string("UIManager: no template or layer for ") + what);
        return nullptr;
    }
    return prefab->instantiate(engine(), &layer->transform());
}

void UIManager::ShowSuccScreen() {
    // This manager holds no handle to the open screen, so the screen class's own Instance tells
    // whether one exists. A second call while it is open does nothing.
    if (!UISingletonScreen<SuccScreen>::Instance) Create(SuccScreenPrefab, Popup, "SuccScreen");
}

void UIManager::ShowPausedScreen() {
    if (!UISingletonScreen<PausedScreen>::Instance) Create(PausedScreenPrefab, Popup, "PausedScreen");
}

plat::Component* UIManager::ShowSkinReward() {
    plat::SceneObject* screen = Create(SkinRewardPrefab, Popup, "SkinReward");
    // Looked up by class name, so this file needs no header for it. Callers must expect null when
    // the template or layer is unset.
    return screen ? screen->getComponent("SkinReward") : nullptr;
}

// There is no Instance test here, nor in the challenge, coin and rate methods below, so two calls
// make two copies.
void UIManager::ShowSettingScreen() { Create(SettingScreenPrefab, Top, "SettingScreen"); }

void UIManager::ShowChallengeScreen() { Create(ChallengeScreenPrefab, Popup, "ChallengeScreen"); }

// True picks template A and false template B, and the logged name follows the same choice.
void UIManager::ShowCoinReward(bool a) {
    Create(a ? CoinRewardAPrefab : CoinRewardBPrefab, Popup, a ? "CoinRewardA" : "CoinRewardB");
}

void UIManager::ShowCoinBidding() { Create(CoinBiddingPrefab, Popup, "CoinBidding"); }

void UIManager::ShowUIRate() { Create(UIRatePrefab, Popup, "UIRate"); }

void UIManager::ShowShopScreen() {
    if (!UISingletonScreen<ShopScreen>::Instance) Create(ShopScreenPrefab, Popup, "ShopScreen");
}

} // namespace pipette
