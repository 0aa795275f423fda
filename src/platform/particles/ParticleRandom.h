#pragma once
#include <cstdint>

namespace plat {

// A small generator of our own (xorshift32) so a seeded emitter gives the same particles with
// every compiler and standard library.
class ParticleRandom {
public:
    explicit ParticleRandom(uint32_t seed = 1) { reseed(seed); }
    void reseed(uint32_t seed) { m_state = seed ? seed : 0x9E3779B9u; }
    uint32_t next() {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    float value() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); } // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * value(); }

private:
    uint32_t m_state;
};

} // namespace plat
