/*
 * Lets the reward-scene and challenge drivers work on live scenes and checks the result through
 * stored values, progression events and the hand's payment ledger. The driver tests settle a
 * world, hook the driver to the pointer router through a feeder, and then run frames until the
 * scene has gone. The feeder has to be in place before that wait, because the driver only acts
 * while frames run. The last test gives the same kind of level to the whole autoplay bot instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/AutoplayBot.h"
#include "app/BotHand.h"
#include "app/ChallengeDriver.h"
#include "app/RewardSceneDriver.h"
#include "framework/profile/AttrName.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/input/PointerRouter.h"
#include "rewards/frames/ChallengeScreen.h"
#include "support/RewardScenesWorld.h"

namespace pipette {
namespace {

using test::RewardScenesWorld;

// A driver with its hand at the screen every input phase, as the bot runs it; the profile's
// viewer closes the test ads.
class DriverAtWork {
public:
    DriverAtWork(RewardScenesWorld& w, ScreenDriver& driver, OfferPolicy policy)
        : hand(w.engine(), policy, 1), m_router(w.engine().service<plat::PointerRouter>()) {
        // One call does one thing: when a held press was released, the driver is not stepped until
        // the next call, so a new press never follows a release in the same call. The lambda keeps
        // this object's address and a reference to the driver, so the driver must outlive this
        // object and the object must not be copied.
        m_feeder = m_router.addFeeder([this, &driver](plat::PointerRouter& router, int) {
            if (!hand.releaseHeld(router)) driver.step(hand);
        });
    }
    // The feeder would otherwise stay in the router with a dangling pointer. In the tests the
    // world is declared first and so destroyed last, which keeps the router reference valid here.
    ~DriverAtWork() { m_router.removeFeeder(m_feeder); }
    DriverAtWork(const DriverAtWork&) = delete;
    DriverAtWork& operator=(const DriverAtWork&) = delete;

    BotHand hand;

private:
    plat::PointerRouter& m_router;
    int m_feeder = 0;
};

// The worlds that use this start on level 7, so 8 means the reward scene has handed over to the
// next level. The number alone is not enough: the world must also be ready.
bool nextLevelIn(RewardScenesWorld& w) {
    return w.waitFor([&] { return w.play().CurrentLevel == 8 && w.ready(); }, 1800);
}

TEST(RewardSceneDrivers, TheSceneDriverTakesOrDeclinesTheFrameAndTheGiftAndRecordsTheGiftsCoins) {
    struct DriverCase {
        bool frame;
        OfferPolicy policy;
    };
    const DriverCase cases[] = {{true, OfferPolicy::Accept}, {true, OfferPolicy::Decline},
                                {false, OfferPolicy::Accept}, {false, OfferPolicy::Decline}};
    for (const DriverCase& c : cases) {
        const bool take = c.policy == OfferPolicy::Accept;
        SCOPED_TRACE(std::string(c.frame ? "frame" : "gift") + (take ? " accepted" : " declined"));
        // A new world for each case starts the event counts and the store afresh, so a count of 1
        // belongs to this case alone.
        RewardScenesWorld w;
        ASSERT_TRUE(w.settleWithAds());
        // Taken before the scene opens, so the later difference to the stored coins is exactly
        // what was paid during it.
        const int coins = Game::User().Coins.Value();
        RewardSceneDriver driver;
        DriverAtWork bot(w, driver, c.policy);
        w.solved();
        ASSERT_NE(c.frame ? static_cast<void*>(w.openFrame()) : static_cast<void*>(w.openGift()), nullptr);
        ASSERT_TRUE(nextLevelIn(w));
        EXPECT_FALSE(w.loaded(c.frame ? "Frame" : "GifBox"));
        const char* event = c.frame ? "skin_get" : "gift_get";
        EXPECT_EQ(w.progressionEvents({event, take ? "video" : "no", "7"}), 1);
        // Only an accepted frame moves the stored value to 2; a declined frame and both gift cases
        // leave it at 1.
        EXPECT_EQ(w.store().getInt("CurrentFrame"), c.frame && take ? 2 : 1);
        // The ledger holds what the coins in the store say was paid.
        EXPECT_EQ(w.store().getInt(AttrName::Coins) - coins, bot.hand.coinsPaid());
        if (!c.frame && take) {
            ASSERT_EQ(bot.hand.payments().size(), 1u);
            EXPECT_EQ(bot.hand.payments()[0].level, 7);
            EXPECT_EQ(bot.hand.payments()[0].screen, "GiftBox");
            EXPECT_GT(bot.hand.coinsPaid(), 0);
        } else {
            EXPECT_TRUE(bot.hand.payments().empty());
        }
    }
}

// Videos that are never served: the driver asks VideoTries times, then declines, so the bot
// never waits at an offer for ever.
TEST(RewardSceneDrivers, AcceptingWithoutVideosFallsBackToDeclining) {
    RewardScenesWorld w(7, test::quickAds("watch", 0.0));
    ASSERT_TRUE(w.settleWithAds());
    RewardSceneDriver driver;
    DriverAtWork bot(w, driver, OfferPolicy::Accept);
    w.solved();
    ASSERT_NE(w.openFrame(), nullptr);
    ASSERT_TRUE(nextLevelIn(w));
    EXPECT_EQ(w.progressionEvents({"skin_get", "no", "7"}), 1);
    EXPECT_EQ(w.store().getInt("CurrentFrame"), 1);
    // No ad ever opened, so the decline came from failed requests and not from a video that was
    // closed early.
    EXPECT_EQ(w.ads().openedCount(), 0);
}

TEST(RewardSceneDrivers, TheChallengeDriverPaintsTheChallengeOrSkipsIt) {
    for (OfferPolicy policy : {OfferPolicy::Accept, OfferPolicy::Decline}) {
        const bool take = policy == OfferPolicy::Accept;
        SCOPED_TRACE(take ? "accepted" : "declined");
        RewardScenesWorld w(30);
        ASSERT_TRUE(w.settleWithAds());
        ChallengeDriver driver;
        DriverAtWork bot(w, driver, policy);
        // Level 30 brings up the challenge pop-up by itself, so nothing has to open it; the wait
        // ends when the driver has dealt with it.
        ASSERT_TRUE(w.waitFor([&] { return !w.engine().findComponent<ChallengeScreen>(); }, 1800));
        ASSERT_TRUE(w.settle());
        // Accepting stays on level 30 to play it, while declining skips on to 31 and reports no
        // challenge event.
        EXPECT_EQ(w.play().CurrentLevel, take ? 30 : 31);
        EXPECT_EQ(w.progressionEvents({"continuePage", "challenge", "30"}), take ? 1 : 0);
    }
}

// The bot meets the challenge pop-up before it can tap a region; it takes the video and
// solves the challenge level itself.
TEST(RewardSceneDrivers, TheBotGetsThroughAChallengeLevel) {
    RewardScenesWorld w(30);
    ASSERT_TRUE(w.settle());
    AutoplayBot bot(w.engine(), 1, OfferPolicy::Accept);
    // The frame limit turns a stuck bot into a failed check below instead of an endless loop.
    for (int i = 0; i < 20000 && !bot.finished(); ++i) w.frames(1);
    ASSERT_TRUE(bot.succeeded());
    EXPECT_EQ(bot.reports().at(0).level, 30);
    EXPECT_EQ(w.progressionEvents({"continuePage", "challenge", "30"}), 1);
}

} // namespace
} // namespace pipette
