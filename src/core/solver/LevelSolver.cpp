/*
 * Turns a level's colours into small integer ids, applies taps to that form, and works out whether
 * and how it can be solved. fromColours builds the Puzzle; solve checks it with validate and
 * isSolved, hands it to SolverSearch, then replays the returned taps through tap to measure the
 * dropper. The functions keep nothing between calls, so the Puzzle passed in carries the whole
 * state.
 */
#include "core/solver/LevelSolver.h"

#include "core/solver/SolverSearch.h"

namespace pipette {
namespace {
int dropperSize(const LevelSolver::Puzzle& p) { return static_cast<int>(p.dropper.size()); }
} // namespace

bool LevelSolver::sameColour(const glm::vec4& a, const glm::vec4& b) {
    glm::vec4 d = a - b;
    float sum = d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w;
    // One component that differs by 1/255 already gives a sum near 1.5e-5, far above this limit,
    // so neighbouring 8-bit shades stay distinct colours.
    return sum < 9.99999944e-11f;
}

LevelSolver::Puzzle LevelSolver::fromColours(const std::vector<glm::vec4>& targets,
                                             const std::vector<glm::vec4>& paints,
                                             const std::vector<glm::vec4>& dropper) {
    // Seeding the list with the zero colour reserves id 0 for no paint. Other colours are numbered
    // as they first appear, each region's target before its paint: targets red, blue with the
    // single paint blue give red 1 and blue 2, so the regions become (1, 2) and (2, 0).
    std::vector<glm::vec4> known{glm::vec4(0.0f)};
    auto idOf = [&known](const glm::vec4& c) {
        for (size_t i = 0; i < known.size(); ++i)
            if (sameColour(known[i], c)) return static_cast<int>(i);
        known.push_back(c);
        return static_cast<int>(known.size()) - 1;
    };
    Puzzle p;
    for (size_t i = 0; i < targets.size(); ++i) {
        Region r;
        r.target = idOf(targets[i]);
        r.paint = i < paints.size() ? idOf(paints[i]) : 0;
        p.regions.push_back(r);
    }
    for (const glm::vec4& c : dropper) p.dropper.push_back(idOf(c));
    return p;
}

bool LevelSolver::tap(Puzzle& puzzle, int region) {
    if (region < 0 || region >= static_cast<int>(puzzle.regions.size())) return false;
    Region& r = puzzle.regions[static_cast<size_t>(region)];
    if (r.paint != 0) {
        // Drawing empties the region at once; a full dropper refuses and nothing changes.
        if (dropperSize(puzzle) >= kDropperCapacity) return false;
        puzzle.dropper.push_back(r.paint);
        r.paint = 0;
        return true;
    }
    // Any empty region takes a drop, also one that needs no paint (a well can be refilled).
    if (puzzle.dropper.empty()) return false;
    r.paint = puzzle.dropper.back();
    puzzle.dropper.pop_back();
    return true;
}

bool LevelSolver::isSolved(const Puzzle& puzzle) {
    // Colours left in the dropper do not matter. A puzzle in which no region needs paint would
    // count as solved, which is why solve runs validate first.
    for (const Region& r : puzzle.regions)
        if (r.target != 0 && r.paint != r.target) return false;
    return true;
}

std::string LevelSolver::validate(const Puzzle& puzzle) {
    if (puzzle.regions.empty()) return "the level has no regions";
    if (puzzle.regions.size() > static_cast<size_t>(kMaxRegions))
        return "the level has " + std::to_string(puzzle.regions.size()) + " regions, at most " +
               std::to_string(kMaxRegions) + " are supported";
    if (puzzle.dropper.size() > static_cast<size_t>(kDropperCapacity))
        return "the dropper holds more than " + std::to_string(kDropperCapacity) + " colours";
    bool needsPaint = false;
    for (size_t i = 0; i < puzzle.regions.size(); ++i) {
        const Region& r = puzzle.regions[i];
        // An id has to fit the 4 bits that SolverSearch::pack gives a cell; 16 would spill into
        // the neighbouring cell.
        if (r.target < 0 || r.target > kMaxColours || r.paint < 0 || r.paint > kMaxColours)
            return "region " + std::to_string(i) + " uses more than " + std::to_string(kMaxColours) + " colours";
        needsPaint = needsPaint || r.target != 0;
    }
    // Zero is refused here although a region may hold it: the search counts held colours up to the
    // first zero slot, so a zero would hide the colours above it.
    for (int c : puzzle.dropper)
        if (c <= 0 || c > kMaxColours) return "the dropper holds an invalid colour";
    if (!needsPaint) return "no region needs paint";
    return {};
}

LevelSolver::Result LevelSolver::solve(const Puzzle& puzzle, const Options& options) {
    Result result;
    result.message = validate(puzzle);
    if (!result.message.empty()) {
        result.status = Status::Invalid;
        return result;
    }
    // This has to come before the search, which tests states only as taps produce them and never
    // the start itself.
    if (isSolved(puzzle)) {
        result.status = Status::AlreadySolved;
        result.maxDropperDepth = dropperSize(puzzle);
        return result;
    }
    SolverSearch search(puzzle, options.maxStates);
    result.status = search.run(result.taps);
    result.statesVisited = search.statesVisited();
    if (result.status == Status::Unsolvable)
        result.message = "no tap sequence gives every region its target colour (" +
                         std::to_string(result.statesVisited) + " states tried)";
    else if (result.status == Status::SearchLimit)
        result.message = "gave up after " + std::to_string(result.statesVisited) + " states";
    // The taps are empty unless the search succeeded, so after a failure the depth stays that of
    // the starting dropper.
    Puzzle replay = puzzle;
    result.maxDropperDepth = dropperSize(replay);
    for (int t : result.taps) {
        tap(replay, t);
        result.maxDropperDepth = std::max(result.maxDropperDepth, dropperSize(replay));
    }
    return result;
}

const char* LevelSolver::statusName(Status status) {
    switch (status) {
    case Status::Solved: return "solved";
    case Status::AlreadySolved: return "already solved";
    case Status::Unsolvable: return "unsolvable";
    case Status::SearchLimit: return "search limit";
    case Status::Invalid: return "invalid";
    }
    return "?";
}

} // namespace pipette
