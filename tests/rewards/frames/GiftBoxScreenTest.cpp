#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/profile/AttrName.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/widgets/UIText.h"
#include "rewards/frames/GiftBoxScreen.h"
#include "rewards/skins/SkinManager.h"
#include "support/RewardScenesWorld.h"

namespace pipette {
namespace {

using test::RewardScenesWorld;

int storedCoins(RewardScenesWorld& w) { return w.store().getInt(AttrName::Coins); }

// A granted video opens the box; the coins shown on it arrive at the end of their flight, once,
// and the scene closes after; the frame stays as it was.
TEST(GiftBoxScreen, PaysExactlyTheCoinsItShowsAndLeavesTheFrameAlone) {
    RewardScenesWorld w;
    ASSERT_TRUE(w.settleWithAds());
    Game::User().Coins.Value(50);
    Game::SkinManager().CurrentFrame.Value(2);
    w.solved();
    ASSERT_NE(w.openGift(), nullptr);
    // A handle: the screen goes with its scene.
    plat::Handle<GiftBoxScreen> gift = w.engine().findComponent<GiftBoxScreen>()->handle<GiftBoxScreen>();
    const int shownCoins = gift->Coins();
    EXPECT_TRUE(shownCoins == 100 || shownCoins == 200 || shownCoins == 300) << shownCoins;
    EXPECT_EQ(gift->CoinText->text(), "+" + std::to_string(shownCoins));

    w.seconds(0.5);
    w.tap(std::string(RewardScenesWorld::GiftButtons) + "BtnCet");
    ASSERT_TRUE(w.adShown());
    // From the grant: "Open" (0.9 s), 0.59 s to the flight and 1.3 s of it; the coins come last.
    ASSERT_TRUE(w.waitFor([&] { return gift->Granted(); }));
    EXPECT_TRUE(gift->Anim->isInState("Open"));
    EXPECT_EQ(w.progressionEvents({"gift_get", "video", "7"}), 1);
    ASSERT_TRUE(w.adsGone()); // game time stands still while the video is up
    w.seconds(0.9 + 0.59 + 1.25);
    ASSERT_TRUE(gift);
    EXPECT_TRUE(gift->CoinsUI->activeSelf());
    EXPECT_TRUE(gift->CashFly->activeSelf());
    EXPECT_NEAR(gift->CoinIconRoot->transform().localScale().x, 0.0f, 1e-4f);
    EXPECT_EQ(storedCoins(w), 50);
    w.seconds(0.1);
    EXPECT_EQ(storedCoins(w), 50 + shownCoins);
    ASSERT_TRUE(gift);
    EXPECT_TRUE(gift->CoinAnim->isInState("Close"));
    ASSERT_TRUE(w.adsGone());
    ASSERT_TRUE(w.settle());
    EXPECT_FALSE(w.loaded("GifBox"));
    EXPECT_EQ(w.play().CurrentLevel, 8);
    EXPECT_EQ(storedCoins(w), 50 + shownCoins);
    EXPECT_EQ(w.store().getInt("CurrentFrame"), 2);
    EXPECT_EQ(w.progressionEvents({"gift_get", "no", "7"}), 0);
}

// Presses that come after the grant (in the frames before "Open" hides the buttons) change
// nothing: closing the scene then would lose the coins, and a second video would pay twice.
TEST(GiftBoxScreen, PressesAfterTheGrantNeitherCloseTheBoxNorAskAgain) {
    RewardScenesWorld w;
    ASSERT_TRUE(w.settleWithAds());
    const int coins = Game::User().Coins.Value();
    w.solved();
    ASSERT_NE(w.openGift(), nullptr);
    plat::Handle<GiftBoxScreen> gift = w.engine().findComponent<GiftBoxScreen>()->handle<GiftBoxScreen>();
    const int shown = gift->Coins();
    w.seconds(2.1);
    gift->OnClickGet();
    gift->OnClickGet(); // a second press while the first video is being asked for
    ASSERT_TRUE(w.adShown());
    ASSERT_TRUE(w.waitFor([&] { return gift->Granted(); }));
    gift->OnClickNothank();
    gift->OnClickGet();
    EXPECT_FALSE(gift->AskingVideo());
    ASSERT_TRUE(w.adsGone());
    ASSERT_TRUE(w.waitFor([&] { return !gift; }));
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(storedCoins(w), coins + shown); // paid once
    EXPECT_EQ(w.ads().openedCount(), 1);
    EXPECT_EQ(w.progressionEvents({"gift_get", "video", "7"}), 1);
    EXPECT_EQ(w.progressionEvents({"gift_get", "no", "7"}), 0);
    EXPECT_EQ(w.play().CurrentLevel, 8);
}

// Every fourth call, one per solved level that goes straight on, loads the gift box; the count
// is kept in the stored keys.
TEST(GiftBoxScreen, OpensOnEveryFourthLevelThatGoesStraightOn) {
    RewardScenesWorld w;
    ASSERT_TRUE(w.settle());
    std::vector<bool> opened;
    for (int level = 0; level < 8; ++level) {
        const bool open = GiftBoxScreen::OpenIfDue();
        opened.push_back(open);
        w.frames(1);
        EXPECT_EQ(w.loaded("GifBox"), open);
        EXPECT_EQ(w.store().getInt(AttrName::Keys), open ? 0 : (level % GiftBoxScreen::KeysPerGift) + 1);
        if (open) {
            w.engine().findComponent<GiftBoxScreen>()->NextLevel();
            ASSERT_TRUE(w.settle());
        }
    }
    EXPECT_EQ(opened, (std::vector<bool>{false, false, false, true, false, false, false, true}));
}

} // namespace
} // namespace pipette
