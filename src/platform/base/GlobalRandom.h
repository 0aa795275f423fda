#pragma once
#include <cstdint>
#include <random>

namespace plat {

class Engine;

// The engine's global pseudo-random generator (engine.service<GlobalRandom>()): one stream for
// code that wants "a random number" without keeping a generator of its own. Seeding it again
// restarts the stream, so two seeds taken from the same clock reading give the same draws.
// The draws are computed here rather than by the standard distributions, so a seed gives the
// same numbers with every compiler and standard library.
class GlobalRandom {
public:
    explicit GlobalRandom(Engine&) {}
    GlobalRandom() = default;

    void setSeed(uint32_t seed) { m_gen.seed(seed); }
    float value();                 // uniform in [0, 1]
    int range(int minInclusive, int maxExclusive); // uniform in [min, max); min when the range is empty

private:
    std::mt19937 m_gen{5489u};
};

} // namespace plat
