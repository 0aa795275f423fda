/*
 * Tests random picks, weighted choices and shuffles by repeating them and checking what must hold
 * for every outcome, or what holds with near certainty over many draws. One generator serves all
 * the calls and keeps its state between them. The seeding test therefore sets the clock or the
 * fixed seed first, resets the generator, and then compares whole sequences of draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "framework/utils/RandomTools.h"
#include "platform/base/RandomSeed.h"
#include "platform/runtime/Clock.h"
#include "support/FixedDateTime.h"
#include "support/ProfileWorld.h"

namespace pipette {
namespace {

// The date-time clock stands still at a chosen millisecond.
std::shared_ptr<test::FixedDateTime> atMillisecond(int ms) {
    // The other fields keep their defaults, so two of these clocks differ in nothing but the
    // millisecond.
    plat::LocalDateTime t;
    t.millisecond = ms;
    return std::make_shared<test::FixedDateTime>(t);
}

class RandomToolsTest : public ::testing::Test {
protected:
    test::ProfileWorld world;
};

TEST_F(RandomToolsTest, PickRandomAskedForAllGivesOneFewerAndAlwaysDistinct) {
    const std::array<int, 3> three{10, 20, 30};
    const std::vector<int> five{1, 2, 3, 4, 5};
    // One round could pass by luck; 200 make a repeated pick very likely to show.
    for (int round = 0; round < 200; ++round) {
        auto two = RandomTools::PickRandom(three, 3);
        ASSERT_EQ(two.size(), 2u);
        EXPECT_NE(two[0], two[1]);
        // A request above the list's size is capped in the same way as one equal to it: 7 out of
        // three gives two.
        EXPECT_EQ(RandomTools::PickRandom(three, 7).size(), 2u);

        auto picked = RandomTools::PickRandom(five, 3);
        ASSERT_EQ(picked.size(), 3u);
        // The set drops duplicates, so a size of 3 means that all the picks differ.
        EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 3u);
        for (int v : picked) EXPECT_TRUE(std::count(five.begin(), five.end(), v));
    }
    EXPECT_TRUE(RandomTools::PickRandom(std::vector<int>{}, 2).empty());
    EXPECT_TRUE(RandomTools::PickRandom(five, 0).empty());
}

TEST_F(RandomToolsTest, WeightedChoiceFollowsTheWeights) {
    const char* values[] = {"a", "b", "c"};
    for (int i = 0; i < 300; ++i) {
        EXPECT_STREQ(RandomTools::PickRandomOne(values, std::vector<int>{0, 0, 5}), "c");
        EXPECT_STREQ(RandomTools::PickRandomOne(values, std::vector<int>{0, 0, 0}), "a"); // all zero: the first
        EXPECT_STRNE(RandomTools::PickRandomOne(values, std::vector<int>{3, 0, 2}), "b"); // never a zero weight
        // More weights than values: an index past the end answers the last value.
        EXPECT_STREQ(RandomTools::PickRandomOne(values, std::vector<int>{0, 0, 0, 0, 4}), "c");
    }
}

TEST_F(RandomToolsTest, EvenWeightsSplitAboutEvenly) {
    const std::vector<int> values{0, 1};
    int ones = 0;
    const int draws = 4000;
    // The values are 0 and 1, so the sum counts how often the second was drawn.
    for (int i = 0; i < draws; ++i) ones += RandomTools::PickRandomOne(values, std::array<int, 2>{1, 1});
    // Allows 1800 to 2200. The standard deviation of 4000 even draws is about 32, so a fair choice
    // practically never falls outside.
    EXPECT_NEAR(ones, draws / 2, draws / 20);
}

TEST_F(RandomToolsTest, ShuffleOfShortListsAndPermutations) {
    std::vector<int> empty;
    RandomTools::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{7};
    RandomTools::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});

    std::set<std::vector<int>> seen;
    for (int i = 0; i < 400; ++i) {
        // A fresh array for each round makes every result a single shuffle of 1, 2, 3.
        int list[] = {1, 2, 3};
        RandomTools::Shuffle(list);
        std::vector<int> v(std::begin(list), std::end(list));
        EXPECT_TRUE(std::is_permutation(v.begin(), v.end(), std::vector<int>{1, 2, 3}.begin()));
        seen.insert(v);
    }
    // With 400 fair shuffles the chance of missing one of the six orders is negligible.
    EXPECT_EQ(seen.size(), 6u); // every order of three turns up
}

TEST_F(RandomToolsTest, OneGeneratorSeededFromTheLocalMillisecond) {
    // Eight draws out of 1000 make it practically impossible for two unrelated sequences to match
    // by chance.
    auto draws = [] {
        std::vector<int> out;
        for (int i = 0; i < 8; ++i) out.push_back(RandomTools::PickRandomIndex(1000));
        return out;
    };
    world.engine.time().setDateTime(atMillisecond(417));
    // The clock is set before the reset, so the new generator takes its seed from millisecond 417.
    RandomTools::ResetGenerator();
    std::vector<int> first = draws();
    RandomTools::ResetGenerator();
    EXPECT_EQ(draws(), first);

    // Not reseeded on later calls: the sequence goes on.
    world.engine.time().setDateTime(atMillisecond(3));
    EXPECT_NE(draws(), first);
    RandomTools::ResetGenerator();
    // Now the reset picks up millisecond 3, which gives a different sequence from 417.
    EXPECT_NE(draws(), first);

    // A fixed run seed (--seed) stands in for the clock.
    plat::RandomSeed::fix(5);
    RandomTools::ResetGenerator();
    // Drawn with the clock at millisecond 3 and compared below with a run at 417; equal results
    // show that the clock no longer matters.
    std::vector<int> fixedRun = draws();
    world.engine.time().setDateTime(atMillisecond(417));
    RandomTools::ResetGenerator();
    EXPECT_EQ(draws(), fixedRun);
    // The fixed seed is set through a static call and does not belong to this test's world, so it
    // is released here to keep it from later tests.
    plat::RandomSeed::release();

    for (int i = 0; i < 100; ++i) {
        int v = RandomTools::PickRandomIndex(3);
        EXPECT_TRUE(v >= 0 && v < 3);
        int w = RandomTools::PickRandomOne(std::vector<int>{5, 6});
        EXPECT_TRUE(w == 5 || w == 6);
    }
}

} // namespace
} // namespace pipette
