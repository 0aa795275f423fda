/*
 * Every draw advances a 64-bit state and scrambles the value it had before into 32 bits. Range and
 * Value share that one sequence, so the order of calls decides what each gets; Range takes no draw
 * when b <= a.
 */
#include "framework/utils/SeededRandom.h"

namespace pipette {

SeededRandom::SeededRandom(uint64_t seed) : m_inc((seed << 1u) | 1u) {
    NextUInt();
    m_state += seed + 0x853c49e6748fea9bULL;
    NextUInt();
}

uint32_t SeededRandom::NextUInt() {
    uint64_t old = m_state;
    m_state = old * 6364136223846793005ULL + m_inc;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // Rotates right by rot; the mask turns a left shift by 32, which is undefined, into 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int SeededRandom::Range(int a, int b) {
    if (b <= a) return a;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    // Rejection keeps every value of the span equally likely.
    uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
    uint64_t r;
    do r = NextUInt();
    while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(r % span));
}

// Keeps 24 bits, which a float holds exactly, so the largest result is 16777215/16777216 and never
// rounds up to 1.
float SeededRandom::Value() { return static_cast<float>(NextUInt() >> 8) * (1.0f / 16777216.0f); }

} // namespace pipette
