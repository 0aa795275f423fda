#pragma once
#include <cstdint>

namespace plat {

class SeededRandom;

// The engine's one process-wide generator, for draws that belong to no particular system (a
// swing to the left or the right, a random offset). Code that wants its own sequence keeps a
// SeededRandom instead. Until the first seed() it starts from RandomSeed::initial().
class GlobalRandom {
public:
    static void seed(uint64_t seed);
    static float value();                 // uniform in [0, 1], both ends included
    static int range(int a, int b);       // uniform in [a, b); a when b <= a
    static float range(float a, float b); // uniform between a and b, both ends included
    static SeededRandom& generator();
};

} // namespace plat
