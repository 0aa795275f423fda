#pragma once
#include "framework/ui/UIScreen.h"

namespace plat {
class StateAnimator;
class UIImage;
class UIText;
} // namespace plat

namespace pipette {

// The first screen after a solved level: "Level n" and a reward of 100 coins. Its two templates
// differ only in data. The progress layout (EnableProgress) advances the points; the continue
// layout waits for its button.
//
// Progress layout, from the first frame (game time, ProgressDura d):
//   0          points stored, the bar and "start%" start running (PointsAdvance)
//   d          bar and text on the target
//   d + 0.1    target 100: the frame scene loads, the 100 coins are paid, the screen goes;
//              otherwise Anim plays "Next" on layer 1, whose clip calls ShowBidding (the coins
//              of this screen are not paid on that road: the bidding pays its own sale)
// Continue layout, from the continue press:
//   0          Anim stops, the button hides, the coin group shrinks away over 0.3 s
//   0.29       the coin flight shows
//   1.59       the 100 coins are paid; the next level comes in
class CoinReward : public UIScreen {
    PLAT_COMPONENT(CoinReward, UIScreen)
public:
    static constexpr int RewardCoins = 100;
    static constexpr float AfterProgressSeconds = 0.1f;
    static constexpr float IconShrinkSeconds = 0.3f;
    static constexpr float CashFlyAfterSeconds = 0.29f;
    static constexpr float CashFlySeconds = 1.3f;

    bool EnableProgress = true;
    plat::Handle<plat::UIText> ProgressText;
    plat::Handle<plat::UIImage> ProgressBar;
    float ProgressDura = 0.5f;
    plat::Handle<plat::UIText> LevelText;
    plat::Handle<plat::UIText> CoinText;
    plat::Handle<plat::SceneObject> BtnContinue;
    plat::Handle<plat::SceneObject> CoinIconRoot;
    plat::Handle<plat::StateAnimator> Anim; // a bool "Next" and a state "Next" on layer 1
    plat::Handle<plat::StateAnimator> CashFly;

    static void describe(plat::ClassBuilder<CoinReward>& c);

    void OnClickContinue();
    void ShowBidding();
    static int GetIncrease(int level);

    int Coins() const { return m_coins; }

    void onStart() override;

private:
    plat::Routine ProgressCo();
    plat::Routine ExitCo();
    int m_coins = 0;
};

} // namespace pipette
