#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "app/AutoplayBot.h"
#include "framework/profile/AttrName.h"
#include "platform/base/Log.h"
#include "platform/content/StateDump.h"
#include "support/AdsTestWorld.h"
#include "support/ScreensWorld.h"
#include "support/StandInScreen.h"

namespace pipette {
namespace {

// Runs frames until the bot is done; false if it never is.
bool runBot(test::ScreensWorld& w, const AutoplayBot& bot, int limit = 20000) {
    return w.waitFor([&bot] { return bot.finished(); }, limit);
}

// After a solved level the bot waits out the success sequence. Where no reward screen opens it
// starts the next level itself; a screen it has no driver for stops the run, by name.
TEST(AutoplayRewardLoop, GoesOnWithoutRewardScreensAndStopsAtOneItCannotGetPast) {
    for (const bool standIn : {false, true}) {
        SCOPED_TRACE(standIn ? "a coin reward screen no driver knows" : "no coin reward screen");
        test::ScreensWorld w(1);
        ASSERT_TRUE(w.settle());
        w.ui().CoinRewardAPrefab = standIn ? test::standInScreen("CoinRewardA") : UIManager::Prefab();
        plat::LogCapture log;
        AutoplayBot bot(w.engine(), 2, OfferPolicy::Decline);
        ASSERT_TRUE(runBot(w, bot));
        EXPECT_EQ(bot.succeeded(), !standIn);
        EXPECT_EQ(bot.solvedLevels(), standIn ? 1 : 2);
        EXPECT_EQ(log.contains("autoplay: no reward screen after level 1; going on to the next level"), !standIn);
        EXPECT_EQ(log.contains(plat::LogLevel::Error, "autoplay: stuck after level 1: on screen: CoinRewardA"), standIn);
        EXPECT_EQ(w.store().getInt(AttrName::LevelNum), standIn ? 2 : 3) << "each solved level's advance";
        if (!standIn) {
            EXPECT_EQ(bot.reports().back().level, 2);
        }
    }
}

// From level 3 the skip button offers a video; the policy answers it once per level. Taken and
// watched, the level counts as skipped; turned down, the bot solves it.
TEST(AutoplayRewardLoop, TheSkipButtonIsPressedOrLeftByTheOfferPolicy) {
    const nlohmann::json profile = test::AdsTestWorld::videoNetAlone();
    for (const OfferPolicy policy : {OfferPolicy::Accept, OfferPolicy::Decline}) {
        const bool accept = policy == OfferPolicy::Accept;
        SCOPED_TRACE(accept ? "accept" : "decline");
        test::ScreensWorld w(6, false, profile);
        ASSERT_TRUE(w.settle());
        w.seconds(3); // the skip video has loaded and the button shows
        plat::LogCapture log;
        AutoplayBot bot(w.engine(), 1, policy);
        ASSERT_TRUE(runBot(w, bot));
        EXPECT_TRUE(bot.succeeded());
        // Taken, level 6 is skipped and level 7, right after it, is played whatever the policy.
        ASSERT_EQ(bot.reports().size(), accept ? 2u : 1u);
        EXPECT_EQ(bot.reports()[0].skipped, accept);
        EXPECT_EQ(bot.reports()[0].solved, !accept);
        EXPECT_TRUE(bot.reports().back().solved);
        EXPECT_EQ(bot.skippedLevels(), accept ? 1 : 0);
        EXPECT_TRUE(log.contains(accept ? "autoplay: level 6: the skip offer taken"
                                        : "autoplay: level 6: the skip offer declined"));
        if (accept) {
            EXPECT_TRUE(log.contains("autoplay: level 7: the skip offer left, the last level was skipped"));
        }
        EXPECT_EQ(log.contains("Pass Level :6"), !accept) << "a skipped level has no success sequence";
        EXPECT_EQ(w.store().getInt(AttrName::LevelNum), accept ? 8 : 7);

        // What the bot did, in the state dump for the end-to-end checks.
        const nlohmann::json dump = w.engine().service<plat::StateDumpSections>().dump(w.engine())["autoplay"];
        EXPECT_EQ(dump["levels"][0]["skipped"], accept);
        EXPECT_EQ(dump["coinsPaid"], bot.coinsPaid());
        EXPECT_EQ(dump["coinsPaid"], w.store().getInt(AttrName::Coins)) << "the last level's reward screens ran";
        EXPECT_EQ(dump["succeeded"], true);
    }
}

} // namespace
} // namespace pipette
