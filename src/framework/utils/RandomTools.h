#pragma once
#include <algorithm>
#include <cassert>
#include <iterator>
#include <memory>
#include <numeric>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/SeededRandom.h"

namespace pipette {

// The shared random choices and shuffles. Every operation draws from one generator, Rand,
// created on first use with the millisecond part (0-999) of the local time as its seed (the
// current engine's date-time clock; a fixed run seed replaces it) and never reseeded. It is its
// own sequence, apart from the engine's global generator. "A draw from a to b" is uniform in
// [a, b), and a draw from a to a is a.
// Containers are anything with std::size and operator[]: C arrays, std::array, std::vector.
class RandomTools {
public:
    static plat::SeededRandom& Rand();
    // Drops the generator; the next operation creates it again from the clock.
    static void ResetGenerator();

    // values[i] with i drawn from 0 to the element count. The input must not be empty.
    template <class C>
    static auto PickRandomOne(const C& values) -> std::decay_t<decltype(values[0])>;

    // Weighted choice: r drawn from 1 to sum + 1, then the first index whose weight reaches the
    // rest of r. Zero weights are never chosen, unless every weight is 0: then values[0]. An
    // index past the last value answers the last value.
    template <class C, class W>
    static auto PickRandomOne(const C& values, const W& weights) -> std::decay_t<decltype(values[0])>;

    // num_values distinct elements in draw order - but asking for the element count or more
    // yields one fewer than the count.
    template <class C>
    static auto PickRandom(const C& values, int num_values) -> std::vector<std::decay_t<decltype(values[0])>>;

    // In place, from the back: j drawn under i, then swap elements j and i - 1.
    template <class C>
    static void Shuffle(C& list);

    static int PickRandomIndex(int count) { return Rand().range(0, count); }

private:
    static std::unique_ptr<plat::SeededRandom> s_rand;
};

template <class C>
auto RandomTools::PickRandomOne(const C& values) -> std::decay_t<decltype(values[0])> {
    const int n = static_cast<int>(std::size(values));
    assert(n > 0 && "PickRandomOne needs at least one value");
    return values[static_cast<size_t>(Rand().range(0, n))];
}

template <class C, class W>
auto RandomTools::PickRandomOne(const C& values, const W& weights) -> std::decay_t<decltype(values[0])> {
    const int n = static_cast<int>(std::size(values));
    assert(n > 0 && "PickRandomOne needs at least one value");
    int sum = 0;
    for (size_t i = 0; i < std::size(weights); ++i) sum += weights[i];
    int r = Rand().range(1, sum + 1);
    int chosen = 0;
    for (size_t i = 0; i < std::size(weights); ++i) {
        if (weights[i] >= r) {
            chosen = static_cast<int>(i);
            break;
        }
        r -= weights[i];
    }
    return values[static_cast<size_t>(std::min(chosen, n - 1))];
}

template <class C>
auto RandomTools::PickRandom(const C& values, int num_values) -> std::vector<std::decay_t<decltype(values[0])>> {
    const int n = static_cast<int>(std::size(values));
    const int m = num_values < n ? num_values : n - 1;
    std::vector<std::decay_t<decltype(values[0])>> result;
    if (m <= 0) return result;
    result.reserve(static_cast<size_t>(m));
    std::vector<int> index(static_cast<size_t>(n));
    std::iota(index.begin(), index.end(), 0);
    for (int k = 0; k < m; ++k) {
        int j = Rand().range(k, n);
        std::swap(index[static_cast<size_t>(k)], index[static_cast<size_t>(j)]);
        result.push_back(values[static_cast<size_t>(index[static_cast<size_t>(k)])]);
    }
    return result;
}

template <class C>
void RandomTools::Shuffle(C& list) {
    int i = static_cast<int>(std::size(list));
    while (i > 1) {
        int j = Rand().range(0, i);
        i -= 1;
        using std::swap;
        swap(list[static_cast<size_t>(j)], list[static_cast<size_t>(i)]);
    }
}

} // namespace pipette
