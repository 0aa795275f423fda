#pragma once
#include <cstdint>

namespace plat {

// A small seeded pseudo-random generator whose draws are the same on every compiler and
// platform we build for: PCG32 (O'Neill's permuted congruential generator, XSH RR output over a
// 64-bit LCG state), with integer ranges mapped without modulo bias. A seed (and stream) fixes the
// whole sequence, so a run seeded alike repeats draw for draw.
class SeededRandom {
public:
    // The stream whose increment is Knuth's MMIX constant; any stream is as good as another.
    static constexpr uint64_t kDefaultStream = 1442695040888963407ULL >> 1;

    explicit SeededRandom(uint64_t seed = 0, uint64_t stream = kDefaultStream) { reseed(seed, stream); }
    void reseed(uint64_t seed, uint64_t stream = kDefaultStream);

    uint32_t next(); // 32 random bits
    // A uniform integer in [a, b). An empty range (b <= a) answers a, so a draw from 1 to 1 is 1.
    int range(int a, int b);
    // A uniform integer in [0, n); 0 when n <= 0.
    int below(int n) { return range(0, n); }
    // A uniform float in [0, 1], both ends included.
    float value();
    // A uniform float between a and b, both ends included.
    float range(float a, float b);

private:
    uint32_t bounded(uint32_t span); // uniform in [0, span), span > 0
    uint64_t m_state = 0;
    uint64_t m_increment = 1;
};

} // namespace plat
