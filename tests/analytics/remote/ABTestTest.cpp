/*
 * Checks how the two A/B groups are chosen, stored and reported. A stored group is taken over;
 * without one the group is drawn from the wall clock's millisecond and written to the key-value
 * store, with 1 for A and 0 for B. Most tests fix the clock and fill the store before starting
 * GAWrapper, because its start initialises both groups and sets the custom dimensions. The last
 * test initialises two ABTest objects directly to control which reading each one gets.
 */
#include <gtest/gtest.h>

#include "analytics/remote/ABTest.h"
#include "analytics/wrapper/GAWrapper.h"
#include "platform/store/KeyValueStore.h"
#include "support/FixedDateTime.h"
#include "support/GAWrapperTestEngine.h"

namespace {
using pipette::ABTest;
using pipette::GAWrapper;
using pipette::test::GAWrapperTestEngine;

// Has to be called before start(), since the groups are drawn there and a later change of clock
// would come too late.
std::shared_ptr<pipette::test::FixedDateTime> fixClock(GAWrapperTestEngine& t, int ms) {
    auto clock = std::make_shared<pipette::test::FixedDateTime>(plat::LocalDateTime{2026, 5, 1, 12, 0, 0, ms});
    t.engine.time().setDateTime(clock);
    return clock;
}

TEST(ABTest, AStoredGroupWinsOverTheDraw) {
    for (int ms : {0, 1, 2, 3, 500, 999}) {
        GAWrapperTestEngine t;
        fixClock(t, ms);
        t.engine.service<plat::KeyValueStore>().setInt("ABLevel", 0);
        GAWrapper* w = t.start();
        EXPECT_TRUE(w->ABLevel->B());
        EXPECT_EQ(t.service().customDimension01(), "level-b");
        // The fallback -1 tells a missing key from a stored 0, which is a real value meaning group
        // B.
        EXPECT_EQ(t.engine.service<plat::KeyValueStore>().getInt("ABLevel", -1), 0);
    }
}

TEST(ABTest, AnyNonZeroStoredValueIsGroupAAndIsStoredBackAsOne) {
    GAWrapperTestEngine t;
    auto& store = t.engine.service<plat::KeyValueStore>();
    store.setInt("ABReward", 5);
    GAWrapper* w = t.start();
    EXPECT_TRUE(w->ABReward->A());
    EXPECT_EQ(t.service().customDimension02(), "reward-a");
    EXPECT_EQ(store.getInt("ABReward", -1), 1);
}

TEST(ABTest, FirstLaunchStoresTheDrawnGroups) {
    // Find one millisecond that draws A and one that draws B, so both stored forms are seen.
    int msA = 0, msB = 0;
    while (!pipette::test::drawsGroupA(msA)) ++msA;
    while (pipette::test::drawsGroupA(msB)) ++msB;
    for (auto [ms, a] : {std::pair{msA, true}, std::pair{msB, false}}) {
        GAWrapperTestEngine t;
        fixClock(t, ms);
        GAWrapper* w = t.start();
        auto& store = t.engine.service<plat::KeyValueStore>();
        EXPECT_EQ(w->ABLevel->A(), a);
        EXPECT_EQ(store.getInt("ABLevel", -1), a ? 1 : 0);
        EXPECT_EQ(store.getInt("ABReward", -1), a ? 1 : 0);
        EXPECT_EQ(t.service().customDimension01(), a ? "level-a" : "level-b");
        EXPECT_EQ(t.service().customDimension02(), a ? "reward-a" : "reward-b");
    }
}

TEST(ABTest, TwoDrawsInTheSameMillisecondGiveTheSameLetter) {
    int sameA = 0, sameB = 0;
    for (int ms = 0; ms < 1000; ++ms) {
        GAWrapperTestEngine t;
        fixClock(t, ms);
        GAWrapper* w = t.start();
        // Both groups are drawn while the clock stands still, so they share one millisecond and
        // must share the letter.
        ASSERT_EQ(w->ABLevel->A(), w->ABReward->A()) << "millisecond " << ms;
        (w->ABLevel->A() ? sameA : sameB)++;
    }
    // Across milliseconds both groups occur, roughly half each.
    EXPECT_GT(sameA, 400);
    EXPECT_GT(sameB, 400);
}

TEST(ABTest, DrawsInDifferentMillisecondsCanDiffer) {
    int msA = 0, msB = 0;
    while (!pipette::test::drawsGroupA(msA)) ++msA;
    while (pipette::test::drawsGroupA(msB)) ++msB;
    // A wall clock that moves on by the next reading: the second test draws in another millisecond.
    struct SteppingDateTime : plat::DateTimeSource {
        // Mutable because now() is const yet uses up a reading. The last value is kept and
        // repeats, so the list never runs empty.
        mutable std::vector<int> ms;
        plat::LocalDateTime now() const override {
            plat::LocalDateTime t{2026, 5, 1, 12, 0, 0, ms.front()};
            if (ms.size() > 1) ms.erase(ms.begin());
            return t;
        }
    };
    plat::Engine engine;
    auto clock = std::make_shared<SteppingDateTime>();
    clock->ms = {msA, msB};
    engine.time().setDateTime(clock);
    ABTest level, reward;
    // The order of the two calls matters: the first reading is msA and draws A for level, which
    // leaves msB for reward.
    level.Init("ABLevel");
    reward.Init("ABReward");
    EXPECT_TRUE(level.A());
    EXPECT_TRUE(reward.B());
}

} // namespace
