/*
 * Finds a shortest tap sequence by repeated breadth-first passes under a growing tap budget. In
 * each pass a queued state is unpacked, tapped at each region, brought into canonical form, and
 * stored through findOrInsert unless it can no longer finish within the budget. m_nodes serves as
 * the queue, the set of known states and the parent links that recover walks back, while m_table
 * only indexes it. The puzzle must have passed LevelSolver::validate, because the array sizes and
 * 4-bit cells are relied on here without checks.
 */
#include "core/solver/SolverSearch.h"

#include <algorithm>
#include <map>

namespace pipette {
namespace {
constexpr int kCap = LevelSolver::kDropperCapacity;
} // namespace

SolverSearch::SolverSearch(const LevelSolver::Puzzle& puzzle, size_t maxStates)
    : m_start(puzzle), m_regions(static_cast<int>(puzzle.regions.size())), m_maxStates(maxStates) {
    std::map<int, std::vector<int>> byTarget;
    for (int i = 0; i < m_regions; ++i) byTarget[puzzle.regions[static_cast<size_t>(i)].target].push_back(i);
    for (auto& [target, members] : byTarget)
        if (members.size() > 1) m_groups.push_back(members);
    // The size must stay a power of two, because probing wraps with size - 1 as a bit mask.
    m_table.assign(1u << 10, 0);
}

SolverSearch::Cells SolverSearch::startCells() const {
    Cells c{};
    for (int i = 0; i < m_regions; ++i) c[static_cast<size_t>(i)] = static_cast<uint8_t>(m_start.regions[static_cast<size_t>(i)].paint);
    for (size_t s = 0; s < m_start.dropper.size(); ++s)
        c[static_cast<size_t>(m_regions) + s] = static_cast<uint8_t>(m_start.dropper[s]);
    return c;
}

// Cells 0 to 15 fill lo and the rest fill hi. With 20 regions the bottom dropper slot is cell 20
// and takes bits 16 to 19 of hi.
SolverSearch::Key SolverSearch::pack(const Cells& c) const {
    Key k;
    for (int i = 0; i < m_regions + kCap; ++i) {
        uint64_t v = c[static_cast<size_t>(i)];
        if (i < 16)
            k.lo |= v << (4 * i);
        else
            k.hi |= v << (4 * (i - 16));
    }
    return k;
}

SolverSearch::Cells SolverSearch::unpack(const Key& k) const {
    Cells c{};
    for (int i = 0; i < m_regions + kCap; ++i)
        c[static_cast<size_t>(i)] = static_cast<uint8_t>(((i < 16 ? k.lo >> (4 * i) : k.hi >> (4 * (i - 16)))) & 0xF);
    return c;
}

// Only region cells are sorted. The dropper keeps its order, since that decides which colour drops
// next.
void SolverSearch::canonicalise(Cells& c) const {
    uint8_t values[LevelSolver::kMaxRegions];
    for (const std::vector<int>& g : m_groups) {
        for (size_t i = 0; i < g.size(); ++i) values[i] = c[static_cast<size_t>(g[i])];
        std::sort(values, values + g.size());
        for (size_t i = 0; i < g.size(); ++i) c[static_cast<size_t>(g[i])] = values[i];
    }
}

bool SolverSearch::applyTap(Cells& c, int region) const {
    size_t base = static_cast<size_t>(m_regions);
    // Held colours sit at the bottom without gaps, so the first zero slot gives their number. A
    // draw writes at held and a drop clears held - 1, which keeps it that way.
    int held = 0;
    while (held < kCap && c[base + static_cast<size_t>(held)] != 0) ++held;
    uint8_t& r = c[static_cast<size_t>(region)];
    if (r != 0) {
        if (held >= kCap) return false;
        c[base + static_cast<size_t>(held)] = r;
        r = 0;
        return true;
    }
    if (held == 0) return false;
    r = c[base + static_cast<size_t>(held - 1)];
    c[base + static_cast<size_t>(held - 1)] = 0;
    return true;
}

bool SolverSearch::solved(const Cells& c) const {
    for (int i = 0; i < m_regions; ++i) {
        int t = m_start.regions[static_cast<size_t>(i)].target;
        if (t != 0 && c[static_cast<size_t>(i)] != t) return false;
    }
    return true;
}

uint64_t SolverSearch::hash(const Key& k) {
    // Both halves are mixed down into the low bits, because the table mask discards the high ones.
    uint64_t x = k.lo ^ (k.hi * 0x9E3779B97F4A7C15ull);
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    return x;
}

void SolverSearch::grow() {
    std::vector<uint32_t> old;
    old.swap(m_table);
    m_table.assign(old.size() * 2, 0);
    size_t mask = m_table.size() - 1;
    for (uint32_t slot : old) {
        if (!slot) continue;
        // A slot depends on the mask, so entries are placed again from their keys. The nodes do
        // not move, so parent indices stay valid.
        size_t i = hash(m_nodes[slot - 1].key) & mask;
        while (m_table[i]) i = (i + 1) & mask;
        m_table[i] = slot;
    }
}

uint32_t SolverSearch::findOrInsert(const Key& key, uint32_t parent, uint32_t depth, bool& inserted) {
    // Growing comes before the mask is taken, as it changes the table size. It keeps at least half
    // the slots free, so the probe below always ends: with 1024 slots, a call made at 512 nodes
    // doubles the table.
    if ((m_nodes.size() + 1) * 2 > m_table.size()) grow();
    size_t mask = m_table.size() - 1;
    size_t i = hash(key) & mask;
    while (m_table[i]) {
        if (m_nodes[m_table[i] - 1].key == key) {
            inserted = false;
            return m_table[i] - 1;
        }
        i = (i + 1) & mask;
    }
    m_nodes.push_back({key, parent, depth});
    m_table[i] = static_cast<uint32_t>(m_nodes.size());
    inserted = true;
    return static_cast<uint32_t>(m_nodes.size() - 1);
}

int SolverSearch::lowerBound(const Cells& c) const {
    int wrong = 0, wrongPaint = 0, held = 0;
    for (int i = 0; i < m_regions; ++i) {
        int t = m_start.regions[static_cast<size_t>(i)].target;
        uint8_t p = c[static_cast<size_t>(i)];
        if (t == 0 || p == t) continue;
        ++wrong;
        wrongPaint += p != 0;
    }
    while (held < kCap && c[static_cast<size_t>(m_regions + held)] != 0) ++held;
    // One draw can both clear a wrong region and supply a drop, so the larger need is taken, not
    // the sum. Two regions holding each other's colour with an empty dropper give 2 + max(2, 2) =
    // 4, which is the true cost. A bound that came out too high would lose shortest answers.
    return wrong + std::max(wrongPaint, wrong - held);
}

SolverSearch::Pass SolverSearch::pass(int budget, std::vector<int>& taps) {
    m_nodes.clear();
    std::fill(m_table.begin(), m_table.end(), 0u);
    Cells start = startCells();
    canonicalise(start);
    bool inserted = false, cut = false;
    findOrInsert(pack(start), UINT32_MAX, 0, inserted);
    // The node list doubles as the queue: nodes are appended in breadth-first order.
    for (size_t head = 0; head < m_nodes.size(); ++head) {
        Cells cells = unpack(m_nodes[head].key);
        // Key and depth are copied out first, because findOrInsert may reallocate m_nodes while
        // the regions are tried.
        uint32_t depth = m_nodes[head].depth + 1;
        for (int r = 0; r < m_regions; ++r) {
            Cells next = cells;
            if (!applyTap(next, r)) continue;
            canonicalise(next);
            if (static_cast<int>(depth) + lowerBound(next) > budget) {
                cut = true;
                continue;
            }
            uint32_t idx = findOrInsert(pack(next), static_cast<uint32_t>(head), depth, inserted);
            // A known state was reached in as few taps or fewer, so its first parent is kept.
            if (!inserted) continue;
            ++m_visited;
            if (solved(next)) {
                recover(idx, taps);
                return Pass::Found;
            }
            // The count runs on across passes, so a state met again under a larger budget counts
            // again. The goal test comes first, so a solution found on the last permitted state is
            // still reported.
            if (m_visited >= m_maxStates) return Pass::Limit;
        }
    }
    return cut ? Pass::Cut : Pass::Exhausted;
}

LevelSolver::Status SolverSearch::run(std::vector<int>& taps) {
    taps.clear();
    Cells start = startCells();
    // Stepping by one keeps the answer shortest, and the loop ends because a pass that cuts
    // nothing has seen every reachable state.
    for (int budget = lowerBound(start);; ++budget) {
        switch (pass(budget, taps)) {
        case Pass::Found: return LevelSolver::Status::Solved;
        case Pass::Exhausted: return LevelSolver::Status::Unsolvable;
        case Pass::Limit: return LevelSolver::Status::SearchLimit;
        case Pass::Cut: break;
        }
    }
}

void SolverSearch::recover(uint32_t goal, std::vector<int>& taps) const {
    std::vector<Key> path;
    for (uint32_t n = goal; n != UINT32_MAX; n = m_nodes[n].parent) path.push_back(m_nodes[n].key);
    std::reverse(path.begin(), path.end());
    Cells actual = startCells();
    // The path holds sorted states, so its taps may name a different region of the same group. If
    // regions 0 and 1 share a target and really hold 2 and 0, the stored form is 0 and 2, and a
    // draw the search made at region 1 becomes a tap on region 0.
    for (size_t step = 1; step < path.size(); ++step) {
        for (int r = 0; r < m_regions; ++r) {
            Cells next = actual;
            if (!applyTap(next, r)) continue;
            Cells canon = next;
            canonicalise(canon);
            if (pack(canon) == path[step]) {
                taps.push_back(r);
                actual = next;
                break;
            }
        }
    }
}

} // namespace pipette
