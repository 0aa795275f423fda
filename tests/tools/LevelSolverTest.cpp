/*
 * Plays small colour puzzles against LevelSolver and checks its tapping rules, its shortest
 * solutions and the status it gives when there is none. A region is a pair of target and paint,
 * with 0 for none, and the dropper is a stack of at most three colours whose last element is on
 * top. Solutions from solve are replayed tap by tap with replaySolves, and their lengths are
 * compared with referenceLength, a simpler search built on the same tap and isSolved. An error in
 * those two shared functions would mislead both searches, so the dropper rules get a test with
 * values worked out by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <random>

#include "core/solver/LevelSolver.h"

using pipette::LevelSolver;
namespace {

// Regions are written as {target, paint}: {0, 1} needs nothing and holds colour 1. The dropper is
// listed from bottom to top.
LevelSolver::Puzzle puzzle(std::vector<LevelSolver::Region> regions, std::vector<int> dropper = {}) {
    return LevelSolver::Puzzle{std::move(regions), std::move(dropper)};
}

// Takes the puzzle by value, because tap changes it and callers go on using theirs. An empty list
// of taps passes only for a puzzle that is already solved.
bool replaySolves(LevelSolver::Puzzle p, const std::vector<int>& taps) {
    for (int t : taps)
        if (!LevelSolver::tap(p, t)) return false; // every tap of a solution must do something
    return LevelSolver::isSolved(p);
}

// Plain breadth-first search over raw states, no symmetry folding: the reference for lengths.
int referenceLength(const LevelSolver::Puzzle& start) {
    using Key = std::pair<std::vector<int>, std::vector<int>>;
    // Targets are left out because they stay fixed during a search. The dropper keeps its order,
    // since the same colours stacked differently allow different drops.
    auto key = [](const LevelSolver::Puzzle& p) {
        Key k;
        for (auto& r : p.regions) k.first.push_back(r.paint);
        k.second = p.dropper;
        return k;
    };
    // Serves both as the distance table and as the set of states already seen.
    std::map<Key, int> dist{{key(start), 0}};
    std::queue<LevelSolver::Puzzle> q;
    q.push(start);
    if (LevelSolver::isSolved(start)) return 0;
    while (!q.empty()) {
        LevelSolver::Puzzle p = q.front();
        q.pop();
        int d = dist[key(p)];
        for (size_t r = 0; r < p.regions.size(); ++r) {
            LevelSolver::Puzzle n = p;
            if (!LevelSolver::tap(n, static_cast<int>(r))) continue;
            // States are reached in order of distance, so the first time one is seen is also the
            // shortest way to it, and later arrivals are dropped.
            if (!dist.emplace(key(n), d + 1).second) continue;
            // Testing a state when it is made, not when it leaves the queue, still gives the
            // shortest length, because states are expanded in order of distance.
            if (LevelSolver::isSolved(n)) return d + 1;
            q.push(n);
        }
    }
    // The queue ran dry, so no reachable state is solved.
    return -1;
}
} // namespace

TEST(LevelSolver, TapFollowsTheDropperRules) {
    // Regions: 0 holds red (1), 1 and 2 are empty and need red, 3 holds blue (2), 4 holds green (3).
    LevelSolver::Puzzle p = puzzle({{0, 1}, {1, 0}, {1, 0}, {0, 2}, {0, 3}});
    EXPECT_FALSE(LevelSolver::tap(p, 1)) << "an empty region with an empty dropper does nothing";
    EXPECT_TRUE(LevelSolver::tap(p, 0));
    EXPECT_EQ(p.regions[0].paint, 0) << "a draw empties the region";
    EXPECT_TRUE(LevelSolver::tap(p, 3));
    EXPECT_TRUE(LevelSolver::tap(p, 4));
    EXPECT_EQ(p.dropper, (std::vector<int>{1, 2, 3}));
    // Kept to show that a refused tap changes nothing. Region 1 is filled by hand for that tap and
    // emptied by hand afterwards, so the sequence can continue.
    LevelSolver::Puzzle before = p;
    p.regions[1].paint = 1;
    EXPECT_FALSE(LevelSolver::tap(p, 1)) << "a full dropper refuses a draw";
    EXPECT_EQ(p.dropper, before.dropper);
    EXPECT_EQ(p.regions[1].paint, 1);
    p.regions[1].paint = 0;
    EXPECT_TRUE(LevelSolver::tap(p, 0)) << "a drained region takes a drop again, even one needing no paint";
    EXPECT_EQ(p.regions[0].paint, 3) << "last drawn, first dropped";
    // The dropper now holds {1, 2}, so region 1 receives 2 although it needs 1.
    EXPECT_TRUE(LevelSolver::tap(p, 1));
    EXPECT_EQ(p.regions[1].paint, 2);
    EXPECT_FALSE(LevelSolver::isSolved(p)) << "a wrong colour does not count";
}

TEST(LevelSolver, ShortestSolutionOfASmallHandMadeLevel) {
    // Two regions hold each other's colour and a well holds the third region's paint.
    LevelSolver::Puzzle p = puzzle({{1, 2}, {2, 1}, {0, 3}, {3, 0}});
    LevelSolver::Result r = LevelSolver::solve(p);
    ASSERT_EQ(r.status, LevelSolver::Status::Solved) << r.message;
    // Drawing 2 and then 1 leaves 1 on top, which goes back into region 0, and then 2 into region
    // 1; the well follows. Taps 2 and 3 could equally come first, so the exact list also pins
    // which of the equally short solutions is returned.
    EXPECT_EQ(r.taps, (std::vector<int>{0, 1, 0, 1, 2, 3}));
    EXPECT_EQ(r.maxDropperDepth, 2);
    EXPECT_TRUE(replaySolves(p, r.taps));
}

TEST(LevelSolver, UsesTheStackOrderAndParkingWhenItMust) {
    // A full picture with one free space and a three-way rotation: the dropper must carry
    // colours in the right order.
    LevelSolver::Puzzle p = puzzle({{1, 2}, {2, 3}, {3, 1}, {1, 1}, {0, 0}});
    LevelSolver::Result r = LevelSolver::solve(p);
    ASSERT_EQ(r.status, LevelSolver::Status::Solved);
    // Three colours each need a draw and a drop, so six taps is the least possible: 0, 1, 2 stacks
    // {2, 3, 1}, and 0, 2, 1 empties it in the right places.
    EXPECT_EQ(static_cast<int>(r.taps.size()), referenceLength(p));
    EXPECT_TRUE(replaySolves(p, r.taps));
}

TEST(LevelSolver, MatchesAPlainSearchOnRandomSmallLevels) {
    // The fixed seed makes the levels the same on each run, and taking remainders avoids the
    // standard distributions, whose results differ between libraries.
    std::mt19937 rng(7);
    int solvedCount = 0;
    for (int trial = 0; trial < 150; ++trial) {
        // Gives 2 to 6 regions and 1 to 3 colours, small enough for the plain search to exhaust.
        int n = 2 + static_cast<int>(rng() % 5), colours = 1 + static_cast<int>(rng() % 3);
        LevelSolver::Puzzle p;
        for (int i = 0; i < n; ++i)
            p.regions.push_back({static_cast<int>(rng() % (colours + 1)), static_cast<int>(rng() % (colours + 1))});
        int held = static_cast<int>(rng() % 3);
        for (int i = 0; i < held; ++i) p.dropper.push_back(1 + static_cast<int>(rng() % colours));
        // Random draws can produce puzzles that solve would reject as invalid, for example with no
        // region needing paint.
        if (!LevelSolver::validate(p).empty()) continue;
        LevelSolver::Result r = LevelSolver::solve(p);
        int expected = referenceLength(p);
        SCOPED_TRACE("trial " + std::to_string(trial));
        if (expected < 0) {
            EXPECT_EQ(r.status, LevelSolver::Status::Unsolvable);
            continue;
        }
        ASSERT_TRUE(r.solved()) << LevelSolver::statusName(r.status);
        EXPECT_EQ(static_cast<int>(r.taps.size()), expected);
        EXPECT_TRUE(replaySolves(p, r.taps));
        // Levels solved from the start have length 0 and are not counted, so the minimum below
        // speaks for real searches.
        solvedCount += expected > 0;
    }
    EXPECT_GT(solvedCount, 40) << "the random levels should mostly be solvable";
}

TEST(LevelSolver, ReportsWhatCannotBeSolved) {
    struct Case {
        const char* what;
        LevelSolver::Puzzle p;
        LevelSolver::Status status;
    };
    // No target at all is invalid, whereas a target that is already met is AlreadySolved. In the
    // full-dropper case region 2 can take a drop of colour 4, but no colour 3 exists to satisfy
    // it.
    std::vector<Case> cases = {
        {"missing paint", puzzle({{1, 0}, {0, 2}}), LevelSolver::Status::Unsolvable},
        {"full dropper of foreign colours and nowhere to drop", puzzle({{1, 1}, {2, 2}, {3, 0}}, {4, 4, 4}),
         LevelSolver::Status::Unsolvable},
        {"nothing needs paint", puzzle({{0, 1}, {0, 0}}), LevelSolver::Status::Invalid},
        {"already solved", puzzle({{1, 1}, {0, 0}}), LevelSolver::Status::AlreadySolved},
        {"too many colours", puzzle({{16, 0}}), LevelSolver::Status::Invalid},
    };
    for (const Case& c : cases) {
        LevelSolver::Result r = LevelSolver::solve(c.p);
        EXPECT_EQ(r.status, c.status) << c.what;
        if (c.status == LevelSolver::Status::Unsolvable || c.status == LevelSolver::Status::Invalid) {
            EXPECT_FALSE(r.message.empty()) << c.what;
        }
    }
}

// Six colours in a ring need at least twelve taps, far more than 50 states can cover. Running out
// of budget must not be reported as Unsolvable, and the last line proves the same puzzle is
// solvable under the default limit.
TEST(LevelSolver, StopsAtTheStateLimit) {
    LevelSolver::Puzzle p = puzzle({{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 1}, {0, 0}});
    LevelSolver::Options small;
    small.maxStates = 50;
    LevelSolver::Result r = LevelSolver::solve(p, small);
    EXPECT_EQ(r.status, LevelSolver::Status::SearchLimit);
    EXPECT_TRUE(LevelSolver::solve(p).solved());
}

TEST(LevelSolver, ColoursCompareAsTheGameComparesThem) {
    glm::vec4 red(0.9f, 0.2f, 0.2f, 1.0f);
    // The first list holds targets and the second paints: region 0 needs red and is empty, region
    // 1 holds almost the same red and needs nothing.
    LevelSolver::Puzzle p = LevelSolver::fromColours({red, glm::vec4(0.0f)}, {glm::vec4(0.0f), red + glm::vec4(1e-6f)}, {});
    EXPECT_EQ(p.regions[0].target, p.regions[1].paint) << "differences near 1e-6 are the same colour";
    EXPECT_EQ(p.regions[1].target, 0);
    EXPECT_FALSE(LevelSolver::sameColour(red, red + glm::vec4(1e-4f, 0, 0, 0)));
    EXPECT_EQ(LevelSolver::solve(p).taps, (std::vector<int>{1, 0}));
}
