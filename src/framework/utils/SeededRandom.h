#pragma once
#include <cstdint>

namespace pipette {

// A small seeded pseudo-random generator (PCG32): the same seed gives the same draws on every
// compiler and platform, which std's distributions do not promise.
class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed);
    uint32_t NextUInt();
    // Uniform in [a, b); a when b <= a.
    int Range(int a, int b);
    // Uniform in [0, 1).
    float Value();

private:
    uint64_t m_state = 0;
    uint64_t m_inc = 0;
};

} // namespace pipette
