#pragma once
#include <cstdint>
#include <optional>

namespace plat {

// Where the game's seeds come from. The game seeds its generators from the wall clock (the
// millisecond of the local time, 0-999); a fixed seed (the app's --seed N) replaces every such
// seed so that a whole run repeats.
class RandomSeed {
public:
    // From now on every clock seed is `seed`, and the global generator restarts from it.
    static void fix(uint32_t seed);
    static void release(); // back to the clock
    static std::optional<uint32_t> fixed();

    // The seed for a generator seeded from the clock: `clockMillisecond`, or the fixed seed.
    static uint32_t fromClock(int clockMillisecond);
    // The start of a generator nobody seeded: the fixed seed, or one that differs run to run.
    static uint64_t initial();
};

} // namespace plat
