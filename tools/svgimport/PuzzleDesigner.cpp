/*
 * Finds a puzzle start by random search and writes it out as level source JSON. Each try begins
 * with the finished picture, lifts the paint off a few regions, puts some of it in wells and deals
 * the rest back among those same regions. The solver then measures the result, and the try with
 * the lowest score is kept. No state survives between calls, and the caller's design is written
 * only once a start has been found.
 */
#include "svgimport/PuzzleDesigner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <random>

namespace svgimport {
namespace {
using pipette::LevelSolver;

// Entries of paint follow the order of picture.regions(), so the two are indexed together.
struct Start {
    std::vector<int> paint; // per picture region: colour id (1..), 0 empty
    std::vector<int> wells; // colour ids
};

std::string colourName(int id) { return "c" + std::to_string(id); }

double rounded(double v) { return std::round(v * 100.0) / 100.0; }

// The mask keeps the value to six digits, which with '#' and the terminator exactly fill the
// buffer.
std::string hex(uint32_t rgb) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%06x", static_cast<unsigned>(rgb & 0xffffffu));
    return buf;
}

// Picture regions come first and wells after them, the order in which design also writes the JSON.
// A well has target 0, since colour ids start at 1.
LevelSolver::Puzzle puzzleOf(const PictureRegions& picture, const Start& s) {
    LevelSolver::Puzzle p;
    for (size_t i = 0; i < picture.regions().size(); ++i) p.regions.push_back({picture.regions()[i].colour + 1, s.paint[i]});
    for (int c : s.wells) p.regions.push_back({0, c});
    return p;
}
} // namespace

bool PuzzleDesigner::design(const PictureRegions& picture, const std::string& name, const Target& target, Design& out,
                            std::string& error) {
    const int n = static_cast<int>(picture.regions().size());
    if (n == 0) {
        error = "the picture has no regions";
        return false;
    }
    // One generator serves all tries, so adding, removing or reordering a draw changes the level a
    // seed gives.
    std::mt19937 rng(target.seed);
    // Roughly two taps per region left to do; tries spread around that guess.
    const int guess = std::clamp((target.taps + 1) / 2, 1, n);
    bool found = false;
    double bestScore = 0.0;
    Start best;
    LevelSolver::Result bestResult;
    LevelSolver::Options limits;
    limits.maxStates = 400000;
    for (int t = 0; t < target.tries; ++t) {
        int involved = std::clamp(guess + std::uniform_int_distribution<int>(-2, 2)(rng), 1, n);
        int wells = std::uniform_int_distribution<int>(0, std::min(involved, target.maxWells))(rng);
        std::vector<int> order(static_cast<size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), rng);
        order.resize(static_cast<size_t>(involved));
        Start s;
        s.paint.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) s.paint[static_cast<size_t>(i)] = picture.regions()[static_cast<size_t>(i)].colour + 1;
        // Paint is moved, never made or lost. With 4 regions involved and 1 well, needed[0] goes
        // to the well, holders[0] starts empty and holders[1] to [3] take needed[1] to [3]. A
        // region may be dealt its own colour back.
        std::vector<int> needed;
        for (int r : order) needed.push_back(s.paint[static_cast<size_t>(r)]);
        std::shuffle(needed.begin(), needed.end(), rng);
        s.wells.assign(needed.begin(), needed.begin() + wells);
        std::sort(s.wells.begin(), s.wells.end());
        std::vector<int> holders(order);
        std::shuffle(holders.begin(), holders.end(), rng);
        for (size_t k = 0; k < holders.size(); ++k)
            s.paint[static_cast<size_t>(holders[k])] = k < static_cast<size_t>(wells) ? 0 : needed[k];
        LevelSolver::Puzzle puzzle = puzzleOf(picture, s);
        // The deal can put every paint back home, leaving nothing to play. Such a try is used up,
        // not repeated.
        if (LevelSolver::isSolved(puzzle) || !LevelSolver::validate(puzzle).empty()) continue;
        LevelSolver::Result result = LevelSolver::solve(puzzle, limits);
        if (result.status != LevelSolver::Status::Solved) continue;
        // Closest in taps; among equals the one that makes the solver look wider, a level with
        // more tempting wrong moves.
        double score = std::abs(static_cast<double>(result.taps.size()) - target.taps) * 1000.0 -
                       std::log(static_cast<double>(result.statesVisited) + 1.0);
        // One tap of difference costs 1000, far more than the logarithm can win back: for a target
        // of 8, 9 taps with 50000 states score about 989, 8 taps with 100 states about -4.6. On a
        // tie the earlier try stays.
        if (!found || score < bestScore) {
            found = true;
            bestScore = score;
            best = s;
            bestResult = result;
        }
    }
    if (!found) {
        error = "no start of " + std::to_string(target.tries) + " tries is solvable";
        return false;
    }

    nlohmann::json colours = nlohmann::json::object();
    for (size_t c = 0; c < picture.palette().size(); ++c) colours[colourName(static_cast<int>(c) + 1)] = hex(picture.palette()[c]);
    nlohmann::json regions = nlohmann::json::array();
    for (size_t i = 0; i < picture.regions().size(); ++i) {
        const PictureRegions::Region& r = picture.regions()[i];
        nlohmann::json poly = nlohmann::json::array();
        for (glm::dvec2 p : r.outline) poly.push_back({rounded(p.x), rounded(p.y)});
        std::string label = (i < 9 ? "Region0" : "Region") + std::to_string(i + 1);
        regions.push_back({{"name", label}, {"polygon", poly}, {"target", colourName(r.colour + 1)},
                           {"start", best.paint[i] ? colourName(best.paint[i]) : "none"}});
    }
    for (size_t w = 0; w < best.wells.size(); ++w) {
        // Wells are spread evenly over a width of 40, the default canvas: two sit at 13.33 and
        // 26.67, and four are 8 apart, leaving 2 between circles of radius 3.
        double x = 40.0 * static_cast<double>(w + 1) / static_cast<double>(best.wells.size() + 1);
        regions.push_back({{"name", "Well" + std::to_string(w + 1)}, {"circle", {rounded(x), 50.5, 3.0}},
                           {"well", colourName(best.wells[w])}});
    }
    out.source = {{"name", name}, {"colors", colours}, {"regions", regions}};
    out.solution = bestResult;
    return true;
}

} // namespace svgimport
