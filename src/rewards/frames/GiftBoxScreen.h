#pragma once
#include "rewards/frames/RewardSceneScreen.h"

namespace plat {
class StateAnimator;
class UIText;
} // namespace plat

namespace pipette {

// The gift box, in the scene "GifBox": a box holding 100, 200 or 300 coins (shown on it as
// "+{0}"), opened for a rewarded video (placement Gift). The get button's video, the no-thanks
// button and the way out are RewardSceneScreen's. The gift never touches the current frame.
//
// On game time, once the video was granted:
//   0          "Open" plays (the lid comes off)
//   its end    OnGetAnimFinished: the coin flight hidden, the coin counter shown; then
//   +0.3 s     the coin icon on the box shrinks away over 0.3 s
//   +0.59 s    the coins fly to the counter
//   +1.89 s    m_coins added to User.Coins (the counter follows); the counter's "Close" plays
//   +2.09 s    NextLevel(): the scene closes
// No thanks: "Close"; 0.35 s later the interstitial if due; the scene closes.
class GiftBoxScreen : public RewardSceneScreen {
    PLAT_COMPONENT(GiftBoxScreen, RewardSceneScreen)
public:
    static constexpr int GiftAmounts[] = {100, 200, 300};
    static constexpr float NextLevelDelay = 0.35f;
    static constexpr float ShrinkSeconds = 0.3f;
    static constexpr float FlySeconds = 1.3f;
    // One key per solved level that leads straight on to the next; this many open a gift box.
    static constexpr int KeysPerGift = 4;

    plat::Handle<plat::SceneObject> CoinsUI;
    plat::Handle<plat::SceneObject> CashFly;
    plat::Handle<plat::SceneObject> CoinIconRoot;
    plat::Handle<plat::UIText> CoinText;
    plat::Handle<plat::StateAnimator> CoinAnim;

    static void describe(plat::ClassBuilder<GiftBoxScreen>& c);

    int Coins() const { return m_coins; }

    // What opens the gift box. Called where a solved level's reward would call
    // GamePlay.NextLevel() (the end of the coin bidding without a frame, the coin reward's
    // continue layout): adds the level's key to User.Keys, and with KeysPerGift of them spends
    // them and loads the gift box scene, whose closing brings the next level; true then, and
    // the calling pop-up removes itself as it does before the frame scene. False: no gift this
    // time, the caller goes on to the next level itself.
    static bool OpenIfDue();

    void NextLevel() override;
    void onStart() override;

protected:
    AdPlacement Placement() const override { return AdPlacement::Gift; }
    const char* RewardState() const override { return "Open"; }
    float CloseSeconds() const override { return NextLevelDelay; }
    void ReportClick(bool video, int level) const override;
    void HandOutReward() override;

private:
    plat::Routine OpenCo();

    int m_coins = 0;
};

} // namespace pipette
