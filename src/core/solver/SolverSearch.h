#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "core/solver/LevelSolver.h"

namespace pipette {

// The breadth-first search behind LevelSolver::solve.
//
// A state is the paint of every region plus the dropper's stack, packed 4 bits per cell. Regions
// that share a target colour (and all regions that need no paint) are interchangeable: swapping
// their paint changes neither the moves available nor whether the level is solved. States are
// therefore stored in a canonical form with the paint of each such group sorted, which shrinks
// the search by the product of the group sizes' factorials without losing shortest answers.
// The tap sequence is recovered by replaying from the real start, choosing at each step a tap
// whose canonical result is the next state on the path.
//
// Each breadth-first pass only keeps states that could still finish within a tap budget: taps so
// far plus a lower bound on the taps still needed (every region still wrong needs a drop, every
// region holding the wrong paint needs a draw, and every drop not served by the colours already
// held needs a draw). The first budget is the start's bound; it grows by one until a pass finds
// the goal, which is then a shortest solution, or until a pass cuts nothing, which proves the
// level unsolvable. Without the budget a picture full of painted regions has millions of states
// within reach; with it a pass rarely visits more than a few thousand.
class SolverSearch {
public:
    SolverSearch(const LevelSolver::Puzzle& puzzle, size_t maxStates);
    LevelSolver::Status run(std::vector<int>& taps);
    size_t statesVisited() const { return m_visited; }

private:
    using Cells = std::array<uint8_t, LevelSolver::kMaxRegions + LevelSolver::kDropperCapacity>;
    struct Key {
        uint64_t lo = 0, hi = 0;
        bool operator==(const Key& o) const { return lo == o.lo && hi == o.hi; }
    };
    struct Node {
        Key key;
        uint32_t parent;
        uint32_t depth;
    };
    enum class Pass { Found, Cut, Exhausted, Limit };

    Cells startCells() const;
    Key pack(const Cells& c) const;
    Cells unpack(const Key& k) const;
    void canonicalise(Cells& c) const;
    bool applyTap(Cells& c, int region) const;
    bool solved(const Cells& c) const;
    int lowerBound(const Cells& c) const;
    Pass pass(int budget, std::vector<int>& taps);
    // Index of the node with this key, inserting it (with `parent`) when new; `inserted` tells which.
    uint32_t findOrInsert(const Key& key, uint32_t parent, uint32_t depth, bool& inserted);
    void grow();
    static uint64_t hash(const Key& k);
    void recover(uint32_t goal, std::vector<int>& taps) const;

    LevelSolver::Puzzle m_start;
    int m_regions;
    size_t m_maxStates;
    size_t m_visited = 0;
    std::vector<std::vector<int>> m_groups; // interchangeable regions, two or more each
    std::vector<Node> m_nodes;
    std::vector<uint32_t> m_table; // open addressing: node index + 1, 0 = free
};

} // namespace pipette
