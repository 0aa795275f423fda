/*
 * Plays the skin offer through a simulated game and checks what each way out of it leaves in the
 * profile. A test calls start() to solve a level, then open() to bring up the popup, and after
 * that drives it with taps and simulated seconds. The order matters, since open() works on the
 * world that start() built and fills in the screen and handle used by later checks. The last test
 * skips open() and asks SkinRewardOffer directly which skin a level would offer, with 0 meaning
 * none.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIText.h"
#include "rewards/skinreward/SkinReward.h"
#include "rewards/skinreward/SkinRewardOffer.h"
#include "rewards/skins/SkinManager.h"
#include "support/RewardScenesWorld.h"

namespace pipette {
namespace {

constexpr int kSkinLevel = 10; // a multiple of the offer's period, not a challenge row
const std::string kSkinPanel = "UIRoot/Popup/SkinReward/Panel/";

class SkinRewardTest : public ::testing::Test {
protected:
    // Assigning the new world directly would construct it while the old one was still alive, hence
    // the separate reset. A failed ASSERT here leaves this helper, not the calling test.
    void start(nlohmann::json profile = test::quickAds(), int level = kSkinLevel) {
        world.reset(); // one game at a time: the services are the engine's
        world = std::make_unique<test::RewardScenesWorld>(level, std::move(profile));
        ASSERT_TRUE(world->settleWithAds());
        world->solved();
    }
    // The offer opened where the coin screens would start the next level.
    void open() {
        ASSERT_TRUE(SkinRewardOffer::OpenIfDue());
        world->frames(1);
        screen = world->engine().findComponent<SkinReward>();
        ASSERT_NE(screen, nullptr);
        // Taken while the screen exists, because the raw pointer dangles once the popup is
        // destroyed, whereas the handle then tests false.
        handle = screen->handle<SkinReward>();
    }
    SkinManager& skins() { return Game::SkinManager(); }
    bool unlocked(int id) { return skins().GetSkinInfo(id)->IsUnlock; }
    // Everything a refused offer must leave as it was, and the next level in play.
    void expectNothingChangedAndTheNextLevel(int offered) {
        // Settling comes first, so the checks see the state after the popup has gone and level 11
        // has begun. A stored offer of -1 means none is pending.
        ASSERT_TRUE(world->settle());
        EXPECT_FALSE(handle);
        EXPECT_EQ(world->play().CurrentLevel, kSkinLevel + 1);
        EXPECT_FALSE(unlocked(offered));
        EXPECT_EQ(skins().CurrentSkinId.Value(), 1);
        EXPECT_TRUE(skins().UnlockedSkin.Value().empty());
        EXPECT_EQ(Game::User().SkinRewardToPlayed.Value(), -1);
        EXPECT_EQ(Game::User().LastSkinRewardLevel.Value(), 0);
    }

    std::unique_ptr<test::RewardScenesWorld> world;
    SkinReward* screen = nullptr;
    plat::Handle<SkinReward> handle;
};

TEST(SkinRewardPicture, SkinIdsArePaddedToTwoDigits) {
    EXPECT_EQ(SkinReward::PicturePath(7), "Skin/PeopleSkinUI/Skin07");
    EXPECT_EQ(SkinReward::PicturePath(12), "Skin/PeopleSkinUI/Skin12");
    // Two digits is a minimum width: 7 gains a zero, 123 keeps all three digits.
    EXPECT_EQ(SkinReward::PicturePath(123), "Skin/PeopleSkinUI/Skin123");
}

TEST_F(SkinRewardTest, SetupShowsTheOfferedSkinAndTheCancelButtonComesAfterTwoSeconds) {
    start();
    open();
    const int offered = screen->SkinId();
    EXPECT_GT(offered, 1);
    EXPECT_FALSE(unlocked(offered));
    EXPECT_EQ(Game::User().SkinRewardToPlayed.Value(), offered) << "kept until the offer ends";
    EXPECT_EQ(screen->Icon->Sprite, SkinReward::PicturePath(offered));
    EXPECT_EQ(screen->LevelText->text(), "Level 10 Passed!");
    // The two waits straddle the delay: 1.9 seconds is too early, 2.1 in total is past it.
    world->seconds(1.9);
    EXPECT_FALSE(screen->BtnCancel->activeInHierarchy());
    world->seconds(0.2);
    EXPECT_TRUE(screen->BtnCancel->activeInHierarchy());
}

TEST_F(SkinRewardTest, AGrantedVideoUnlocksAndSelectsTheSkinThenTheNextLevel) {
    start();
    open();
    const int offered = screen->SkinId();
    world->tap(kSkinPanel + "BtnGet");
    ASSERT_TRUE(world->adShown());
    world->tap(kSkinPanel + "BtnGet"); // under the ad: nothing more is asked for
    ASSERT_TRUE(world->adsGone());
    ASSERT_TRUE(world->settle());
    EXPECT_FALSE(handle);
    EXPECT_EQ(world->play().CurrentLevel, kSkinLevel + 1);
    EXPECT_TRUE(unlocked(offered));
    EXPECT_EQ(skins().CurrentSkinId.Value(), offered);
    // Comparing the whole list also catches a second grant from the extra tap, which would add
    // another entry.
    EXPECT_EQ(skins().UnlockedSkin.Value(), std::vector<int>{offered}) << "unlocked once";
    EXPECT_EQ(Game::User().SkinRewardToPlayed.Value(), -1);
    // The level recorded is the one now in play, 11, not the solved level 10.
    EXPECT_EQ(Game::User().LastSkinRewardLevel.Value(), kSkinLevel + 1);
    EXPECT_EQ(world->progressionEvents({"SkinGet_page", "10"}), 1);
}

TEST_F(SkinRewardTest, AVideoGivenUpOrUnfilledOrDeclinedChangesNothingAndGoesOn) {
    struct Case {
        const char* what;
        nlohmann::json profile;
        bool decline;
    };
    const Case cases[] = {{"closed early", test::quickAds("closeEarly"), false},
                          {"no fill", test::quickAds("watch", 0.0), false},
                          {"declined", test::quickAds(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.profile);
        open();
        const int offered = screen->SkinId();
        if (c.decline) {
            world->seconds(SkinReward::CancelDelay + 0.1);
            world->tap(kSkinPanel + "BtnCancel");
        } else {
            world->tap(kSkinPanel + "BtnGet");
            // The handle is tested first so that a destroyed screen is not dereferenced through
            // the raw pointer.
            ASSERT_TRUE(world->waitFor([&] { return !handle || screen->Ended(); }));
            world->tap(kSkinPanel + "BtnCancel"); // hidden again once the offer ended
        }
        expectNothingChangedAndTheNextLevel(offered);
        // Level 11 is no multiple of five, so no new offer may have opened.
        EXPECT_EQ(world->engine().findComponent<SkinReward>(), nullptr);
    }
}

TEST_F(SkinRewardTest, TheOfferComesEveryFifthLevelForALockedSkinOnly) {
    start();
    // Level 0 divides evenly by five yet gets no offer.
    for (int level : {0, 1, 4, 6, 9, 11})
        EXPECT_EQ(SkinRewardOffer::SkinFor(level), 0) << level;
    for (int level : {5, 10, 25}) {
        const int id = SkinRewardOffer::SkinFor(level);
        ASSERT_GT(id, 0) << level;
        EXPECT_FALSE(unlocked(id)) << level;
    }
    // A stored offer whose skin is still locked comes back; one since unlocked is drawn afresh.
    Game::User().SkinRewardToPlayed.Value(9);
    EXPECT_EQ(SkinRewardOffer::SkinFor(5), 9);
    skins().UnlockSkin(9);
    // The draw is random, so a single call could miss skin 9 by luck; forty make a wrong pick
    // likely to show.
    for (int i = 0; i < 40; ++i) EXPECT_NE(SkinRewardOffer::SkinFor(5), 9);
    // With every skin owned there is nothing to offer.
    for (const auto& info : skins().SkinList) skins().UnlockSkin(info->SkinId);
    EXPECT_EQ(SkinRewardOffer::SkinFor(5), 0);
    // Level 10 is solved and due, so the refusal comes from having no locked skin left.
    EXPECT_FALSE(SkinRewardOffer::OpenIfDue());
}

} // namespace
} // namespace pipette
