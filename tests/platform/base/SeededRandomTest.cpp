/*
 * Checks that a seeded generator replays its draws exactly and that each kind of draw keeps to its
 * range and spread. Integer ranges leave out their upper bound, while float ranges may reach it.
 * Every test starts from a fixed seed, so the statistical bounds give the same verdict on each
 * run.
 */
#include "platform/base/SeededRandom.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

namespace plat {
namespace {

TEST(SeededRandomTest, RawDrawsFollowThePublishedReferenceSequence) {
    // The reference generator's demo seeding (state 42, stream 54) and its first outputs.
    SeededRandom r(42, 54);
    for (uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(r.next(), expected);
}

TEST(SeededRandomTest, TheSameSeedRepeatsEveryKindOfDraw) {
    // Builds a fresh generator for each call and mixes the kinds of draw, so a kind that used up a
    // varying amount of state would shift all later ones. A double holds these ints and floats
    // exactly, so the vectors compare without tolerance.
    auto draws = [](uint64_t seed) {
        SeededRandom r(seed);
        std::vector<double> out;
        for (int i = 0; i < 50; ++i) {
            out.push_back(r.range(300, 341));
            out.push_back(r.below(7));
            out.push_back(r.value());
            out.push_back(r.range(-20.0f, 20.0f));
        }
        return out;
    };
    EXPECT_EQ(draws(417), draws(417));
    EXPECT_NE(draws(417), draws(418)); // neighbouring clock milliseconds give unrelated runs
    SeededRandom r(417);
    // Moves the state on first, so the comparison below holds only if reseed really goes back to
    // the start.
    r.next();
    r.reseed(417);
    EXPECT_EQ(r.range(300, 341), SeededRandom(417).range(300, 341));
}

TEST(SeededRandomTest, IntegerDrawsStayInTheirHalfOpenRange) {
    struct Case {
        int a, b;
    };
    // The width of INT_MIN to INT_MAX is 4294967295, which does not fit an int; the last case
    // allows just two values next to the upper limit.
    const Case cases[] = {{0, 1}, {0, 3}, {1, 21}, {-5, 5}, {300, 341}, {INT_MIN, INT_MAX}, {INT_MAX - 2, INT_MAX}};
    SeededRandom r(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.a << ", " << c.b << ")");
        for (int i = 0; i < 2000; ++i) {
            int v = r.range(c.a, c.b);
            ASSERT_GE(v, c.a);
            ASSERT_LT(v, c.b);
        }
    }
    // Empty ranges answer their start: the weighted pick draws from 1 to 1 when all weights are 0.
    EXPECT_EQ(r.range(1, 1), 1);
    EXPECT_EQ(r.range(5, 3), 5);
    EXPECT_EQ(r.below(1), 0);
    EXPECT_EQ(r.below(0), 0);
}

TEST(SeededRandomTest, IntegerDrawsAreEvenlySpread) {
    SeededRandom r(123);
    const int n = 6, draws = 60000;
    std::map<int, int> counts;
    for (int i = 0; i < draws; ++i) ++counts[r.below(n)];
    // The loop below sees only values that were drawn, so a value that never came up would add
    // nothing to chi2 and has to be caught here.
    ASSERT_EQ(counts.size(), static_cast<size_t>(n));
    double chi2 = 0;
    // Each value is expected 10000 times; a count of 10100 adds 100 * 100 / 10000 = 1. The double
    // cast keeps the square of a large deviation from overflowing int.
    for (auto& [v, count] : counts) chi2 += (count - draws / n) * double(count - draws / n) / (draws / n);
    EXPECT_LT(chi2, 20.5); // 5 degrees of freedom: exceeded by chance once in a thousand runs
}

TEST(SeededRandomTest, FloatDrawsCoverTheClosedRange) {
    SeededRandom r(99);
    double sum = 0;
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = r.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float w = r.range(-20.0f, 20.0f);
        ASSERT_GE(w, -20.0f);
        ASSERT_LE(w, 20.0f);
    }
    EXPECT_NEAR(sum / 20000, 0.5, 0.01);
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
    EXPECT_EQ(r.range(3.5f, 3.5f), 3.5f);
}

} // namespace
} // namespace plat
