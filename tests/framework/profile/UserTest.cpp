/*
 * Checks the player profile and the Game locator that serves it. The first Game::User() call
 * builds the User, which loads its values from the store and writes defaults for missing keys, so
 * a test that needs stored values puts them there before that call. Later calls return the same
 * object until the store is reopened. The last tests cover the locator itself: what it caches, how
 * that differs from Singleton, and the flags for the analysis and ads modules.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/play/LevelManager.h"
#include "framework/events/EventManager.h"
#include "framework/profile/Game.h"
#include "framework/profile/Singleton.h"
#include "framework/profile/User.h"
#include "support/ProfileWorld.h"

namespace pipette {
namespace {

using Row = test::ProfileWorld::Row;

class UserTest : public ::testing::Test {
protected:
    test::ProfileWorld world;
};

TEST_F(UserTest, EmptyStoreGivesTheFreshProfileAndLeavesExactlyItsFifteenKeys) {
    User& user = Game::User();
    EXPECT_EQ(user.LevelNum(), 1);
    EXPECT_EQ(user.Coins.Value(), 0);
    EXPECT_FALSE(user.SoundEnable.Value());
    EXPECT_TRUE(user.VibratorEnable.Value());
    EXPECT_EQ(user.SkinRewardToPlayed.Value(), -1);
    EXPECT_EQ(user.CurrentPlayCount, 0);

    // The whole map is compared, so an extra key fails the test just as a missing one does.
    // CurrentPlayCount has no row because it is not stored.
    const std::map<std::string, Row> expected = {
        {"Keys", {"int", 0}},           {"Coins", {"int", 0}},
        {"Points", {"int", 0}},         {"SkinRewardToPlayed", {"int", -1}},
        {"ChestSkinPassed", {"int", 100}}, {"UserName", {"string", ""}},
        {"PlayCount", {"int", 0}},      {"NoAds", {"int", 0}},
        {"IsNeedTutorials", {"int", 1}}, {"VibratorEnable", {"int", 1}},
        {"SoundEnable", {"int", 0}},    {"Score", {"int", 0}},
        {"BestScore", {"int", 0}},      {"LastSkinRewardLevel", {"int", 0}},
        {"LevelNum", {"int", 1}},
    };
    EXPECT_EQ(world.fileRows(), expected);
}

TEST_F(UserTest, StoredValuesWinAndLevelNumPersistsAtOnce) {
    // Written before the first Game::User() call, since the profile reads the store while it is
    // being built.
    world.writeAsOtherProgram("INSERT INTO entries VALUES('LevelNum', 'int', 17);"
                              "INSERT INTO entries VALUES('Coins', 'int', 250);"
                              "INSERT INTO entries VALUES('SoundEnable', 'int', 1);"
                              "INSERT INTO entries VALUES('UserName', 'string', 'Ada');");
    User& user = Game::User();
    EXPECT_EQ(user.LevelNum(), 17);
    EXPECT_EQ(user.Coins.Value(), 250);
    EXPECT_TRUE(user.SoundEnable.Value());
    EXPECT_EQ(user.Name.Value(), "Ada");

    user.LevelNum(18);
    EXPECT_EQ(world.fileRows().at("LevelNum"), (Row{"int", 18}));
    // Held in memory alone, so the next launch starts from 0 again.
    user.CurrentPlayCount = 4;

    world.reopenStore(); // the next launch
    // Asks the locator again instead of using user, which belongs to the launch before.
    EXPECT_EQ(Game::User().LevelNum(), 18);
    EXPECT_EQ(Game::User().CurrentPlayCount, 0);
}

// A reward paid into a wallet near the top of int stops at the top instead of wrapping negative.
TEST_F(UserTest, CoinsPaidPastTheTopOfIntAreHeldThere) {
    constexpr int kTop = std::numeric_limits<int>::max();
    struct Pay {
        int have, paid, after;
    };
    // With 50 of room left, paying 50 lands exactly on the top and paying 51 would pass it by one,
    // so it is held there. Paying 0 at the top changes nothing.
    for (const Pay& p : {Pay{100, 50, 150}, Pay{kTop - 50, 50, kTop}, Pay{kTop - 50, 51, kTop}, Pay{kTop, 1, kTop},
                         Pay{kTop, 0, kTop}}) {
        User& user = Game::User();
        user.Coins.Value(p.have);
        user.AddCoins(p.paid);
        EXPECT_EQ(user.Coins.Value(), p.after) << p.have << " + " << p.paid;
        // The held amount must also be what the file has, not just the value in memory.
        EXPECT_EQ(world.fileRows().at("Coins"), (Row{"int", p.after}));
    }
}

TEST_F(UserTest, InitAgainReloadsFromTheStore) {
    User& user = Game::User();
    // Writes past the User, whose loaded value stays 0 until Init reads the store again.
    world.store().setInt("Coins", 77);
    EXPECT_EQ(user.Coins.Value(), 0);
    user.Init();
    EXPECT_EQ(user.Coins.Value(), 77);
}

TEST_F(UserTest, LocatorBuildsEachServiceOnceAndCachesIt) {
    User& first = Game::User();
    // The loaded value stays 0 below, which shows that no new User was built from the changed
    // store.
    world.store().setInt("Coins", 5); // a second construction would read this
    EXPECT_EQ(&Game::User(), &first);
    EXPECT_EQ(Game::User().Coins.Value(), 0);
    EXPECT_EQ(&Game::EventManager(), &Game::EventManager());
    EXPECT_EQ(&Game::LevelManager(), &Game::LevelManager());
    EXPECT_EQ(Singleton<User>::Instance().get(), &first);

    // Singleton::Destroy forgets its instance but the locator keeps the one it cached.
    Singleton<User>::Destroy();
    EXPECT_EQ(Singleton<User>::Instance(), nullptr);
    // The locator's own hold keeps first valid after Destroy, so the reference can still be used
    // here.
    EXPECT_EQ(&Game::User(), &first);
    Singleton<User>::Create();
    // Singleton now has a new User, and the locator still hands out the old one: the two can
    // differ after a Destroy and Create.
    EXPECT_NE(Singleton<User>::Instance().get(), &first);
    EXPECT_EQ(&Game::User(), &first);
}

TEST_F(UserTest, ModuleFlagsStartFalse) {
    EXPECT_FALSE(Game::IsAnalysisInited);
    EXPECT_FALSE(Game::IsAdsInited);
    EXPECT_FALSE(Game::IsAllModuleInited());
    Game::IsAnalysisInited = true;
    // One module is not enough; the combined answer needs both flags.
    EXPECT_FALSE(Game::IsAllModuleInited());
    Game::IsAdsInited = true;
    EXPECT_TRUE(Game::IsAllModuleInited());
    // The flags are static and belong to no single User, so it takes this call to bring the
    // combined answer back to false.
    Game::ResetServices();
    EXPECT_FALSE(Game::IsAllModuleInited());
}

} // namespace
} // namespace pipette
