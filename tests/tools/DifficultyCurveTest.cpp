/*
 * Feeds eight hand-made levels through the difficulty summary and checks each figure against
 * values worked out by hand.
 */
#include <gtest/gtest.h>

#include "levelcurve/DifficultyCurve.h"

using pipette::DifficultyCurve;

TEST(DifficultyCurve, SummaryFindsTheHardestLevelTheLargestDipAndTheStretchMeans) {
    std::vector<DifficultyCurve::Row> rows;
    const int taps[] = {2, 4, 4, 10, 6, 8, 10, 9};
    const size_t states[] = {2, 9, 9, 300, 40, 90, 500, 120};
    for (size_t i = 0; i < 8; ++i) {
        DifficultyCurve::Row r;
        r.taps = taps[i];
        r.states = states[i];
        rows.push_back(r);
    }
    DifficultyCurve::Summary s = DifficultyCurve::summarise(rows, 3);
    // Levels count from 1: levels 4 and 7 both need 10 taps, and 500 states beat 300.
    EXPECT_EQ(s.hardestLevel, 7) << "equal taps: the one the solver searched longer";
    EXPECT_EQ(s.hardestTaps, 10);
    // Taps fall twice, 10 to 6 at level 5 and 10 to 9 at level 8.
    EXPECT_EQ(s.largestDip, 4);
    EXPECT_EQ(s.dipLevel, 5);
    EXPECT_EQ(s.dips, 2);
    ASSERT_EQ(s.stretches.size(), 3u);
    EXPECT_DOUBLE_EQ(s.stretches[0].meanTaps, 10.0 / 3.0);
    // Stretches of three leave levels 7 and 8 for the last, whose mean is (10 + 9) / 2.
    EXPECT_EQ(s.stretches[2].first, 7);
    EXPECT_EQ(s.stretches[2].last, 8);
    EXPECT_DOUBLE_EQ(s.stretches[2].meanTaps, 9.5);
}
