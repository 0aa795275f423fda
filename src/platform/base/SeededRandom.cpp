#include "platform/base/SeededRandom.h"

#include <cmath>

namespace plat {

void SeededRandom::reseed(uint64_t seed, uint64_t stream) {
    // The reference seeding: the stream picks the (odd) increment, the seed is mixed in between
    // two steps so that nearby seeds do not give nearby states.
    m_state = 0;
    m_increment = (stream << 1u) | 1u;
    next();
    m_state += seed;
    next();
}

uint32_t SeededRandom::next() {
    uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_increment;
    auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
}

uint32_t SeededRandom::bounded(uint32_t span) {
    // Multiply-and-shift (Lemire): the high word is the draw; the few low words that would favour
    // some results are drawn again, so every result is exactly as likely.
    uint64_t m = static_cast<uint64_t>(next()) * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
        uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<uint64_t>(next()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32u);
}

int SeededRandom::range(int a, int b) {
    if (b <= a) return a;
    auto span = static_cast<uint32_t>(static_cast<int64_t>(b) - static_cast<int64_t>(a));
    return static_cast<int>(static_cast<int64_t>(a) + bounded(span));
}

float SeededRandom::value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches 1 itself.
    return static_cast<float>(next() >> 8u) / 16777215.0f;
}

float SeededRandom::range(float a, float b) { return std::lerp(a, b, value()); }

} // namespace plat
