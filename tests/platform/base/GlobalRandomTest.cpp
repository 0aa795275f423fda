/*
 * Checks that the process-wide random generator repeats its draws for a given seed, and that a
 * fixed seed overrides those taken from the clock.
 */
#include "platform/base/GlobalRandom.h"

#include <gtest/gtest.h>

#include "platform/base/RandomSeed.h"
#include "platform/base/SeededRandom.h"

namespace plat {
namespace {

class GlobalRandomTest : public ::testing::Test {
protected:
    // The fixed seed is global, so it is released even after a failed test.
    void TearDown() override { RandomSeed::release(); }
};

TEST_F(GlobalRandomTest, ReseedingWithTheSameSeedRepeatsTheDraws) {
    // Two groups drawn in the same clock millisecond get the same draw.
    GlobalRandom::seed(512);
    float first = GlobalRandom::value();
    int second = GlobalRandom::range(300, 341);
    GlobalRandom::seed(512);
    EXPECT_EQ(GlobalRandom::value(), first);
    EXPECT_EQ(GlobalRandom::range(300, 341), second);
    // An empty range returns its lower bound.
    EXPECT_EQ(GlobalRandom::range(4, 4), 4);
    float f = GlobalRandom::range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
}

TEST_F(GlobalRandomTest, AFixedSeedReplacesClockSeedsAndRestartsTheGlobalGenerator) {
    EXPECT_EQ(RandomSeed::fromClock(734), 734u);
    EXPECT_FALSE(RandomSeed::fixed());

    RandomSeed::fix(7);
    EXPECT_EQ(RandomSeed::fixed(), 7u);
    EXPECT_EQ(RandomSeed::fromClock(734), 7u);
    EXPECT_EQ(RandomSeed::initial(), 7u);
    // No seed() call comes in between: fix() itself restarts the global generator, so it matches a
    // new SeededRandom(7) draw for draw.
    SeededRandom expected(7);
    EXPECT_EQ(GlobalRandom::value(), expected.value());
    EXPECT_EQ(GlobalRandom::range(0, 1000), expected.range(0, 1000));

    RandomSeed::release();
    EXPECT_EQ(RandomSeed::fromClock(734), 734u);
}

} // namespace
} // namespace plat
