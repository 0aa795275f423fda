#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "app/BotHand.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/input/PointerRouter.h"
#include "rewards/bidding/CoinBidding.h"
#include "rewards/hall/CoinUI.h"
#include "rewards/reward/CoinReward.h"
#include "rewards/skins/SkinManager.h"
#include "support/RewardScreens.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

// The reward drivers behind the bot's hand on level 7, from the coin reward screen until the
// next level takes taps (or the frame reward is asked for): as the bot's reward phase runs
// them, first the hand's release, then each driver until one has its screen up.
class RewardDriversTest : public ::testing::Test {
protected:
    void run(OfferPolicy policy, unsigned seed, bool progressLayout, int points = 0) {
        world.reset(); // one game at a time
        world = std::make_unique<test::ScreensWorld>(kDriverLevel, false, test::rewardAdsProfile(1.0));
        ASSERT_TRUE(world->started && world->settle());
        world->seconds(3.0); // the level is played; the videos load meanwhile
        Game::User().Points.Value(points);
        if (!progressLayout) Game::SkinManager().CurrentFrame.Value(4);
        hand = std::make_unique<BotHand>(world->engine(), policy, seed);
        drivers = AutoplayBot::MakeDrivers();
        auto& router = world->engine().service<plat::PointerRouter>();
        const int feeder = router.addFeeder([this](plat::PointerRouter& r, int) {
            hand->releaseHeld(r);
            for (auto& d : drivers)
                if (d->step(*hand)) break;
        });
        test::enterRewards(*world);
        world->ui().ShowCoinReward(progressLayout);
        for (int f = 0; f < 60 * 60 && !finished(); ++f) world->frames(1);
        router.removeFeeder(feeder);
    }
    bool finished() {
        const bool screensUp = world->engine().findComponent<CoinReward>() || world->engine().findComponent<CoinBidding>();
        return !screensUp && (world->ready() || !world->ui().CoinUi->object().activeSelf());
    }
    int coins() { return Game::User().Coins.Value(); }

    static constexpr int kDriverLevel = 7;
    std::unique_ptr<test::ScreensWorld> world;
    std::unique_ptr<BotHand> hand;
    std::vector<std::unique_ptr<ScreenDriver>> drivers;
};

TEST_F(RewardDriversTest, AcceptingEveryOfferTakesTheBestOfferAndDoublesIt) {
    run(OfferPolicy::Accept, 1, true);
    ASSERT_TRUE(world->ready());
    EXPECT_EQ(world->play().CurrentLevel, kDriverLevel + 1);
    ASSERT_EQ(hand->payments().size(), 1u);
    const BotHand::Payment& p = hand->payments()[0];
    EXPECT_EQ(p.screen, "CoinBidding");
    EXPECT_EQ(p.level, kDriverLevel);
    EXPECT_TRUE(p.coins >= 2 * 500 && p.coins <= 2 * 550) << p.coins; // twice the best offer
    EXPECT_EQ(coins(), p.coins);
    EXPECT_EQ(world->progressionEvents({"double", "7"}), 1);
}

TEST_F(RewardDriversTest, DecliningEveryOfferSellsToTheFirstClient) {
    run(OfferPolicy::Decline, 1, true);
    ASSERT_TRUE(world->ready());
    ASSERT_EQ(hand->payments().size(), 1u);
    EXPECT_TRUE(hand->payments()[0].coins >= 300 && hand->payments()[0].coins <= 340) << hand->payments()[0].coins;
    EXPECT_EQ(coins(), hand->coinsPaid());
    EXPECT_EQ(world->progressionEvents({"next", "next1", "7"}), 0);
}

// Whatever the choices, the ledger holds what the wallet got.
TEST_F(RewardDriversTest, TheLedgerMatchesTheStoredCoinsOnEveryRoad) {
    struct Case {
        OfferPolicy policy;
        unsigned seed;
        bool progressLayout;
        int points;
        const char* screen; // of the last payment
    };
    const Case cases[] = {
        {OfferPolicy::Random, 1, true, 0, "CoinBidding"},     {OfferPolicy::Random, 2, true, 0, "CoinBidding"},
        {OfferPolicy::Random, 3, true, 0, "CoinBidding"},     {OfferPolicy::Accept, 1, false, 0, "CoinReward"},
        {OfferPolicy::Accept, 1, true, 85, "CoinReward"}, // the coin reward fills the bar: frame reward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << " progress " << c.progressLayout << " points " << c.points);
        run(c.policy, c.seed, c.progressLayout, c.points);
        EXPECT_TRUE(finished());
        ASSERT_FALSE(hand->payments().empty());
        EXPECT_EQ(hand->payments().back().screen, c.screen);
        EXPECT_EQ(coins(), hand->coinsPaid());
        EXPECT_GT(coins(), 0);
    }
}

} // namespace
} // namespace pipette
