/*
 * Keeps one optional fixed seed that, while set, takes the place of both the clock millisecond and
 * the random device.
 */
#include "platform/base/RandomSeed.h"

#include <random>

#include "platform/base/GlobalRandom.h"

namespace plat {
namespace {
std::optional<uint32_t>& fixedSeed() {
    static std::optional<uint32_t> seed;
    return seed;
}
} // namespace

void RandomSeed::fix(uint32_t seed) {
    // Stored first: if the next call is what builds the global generator, initial() already finds
    // this seed.
    fixedSeed() = seed;
    GlobalRandom::seed(seed);
}

void RandomSeed::release() { fixedSeed().reset(); }

std::optional<uint32_t> RandomSeed::fixed() { return fixedSeed(); }

uint32_t RandomSeed::fromClock(int clockMillisecond) {
    if (fixedSeed()) return *fixedSeed();
    return static_cast<uint32_t>(clockMillisecond);
}

uint64_t RandomSeed::initial() {
    if (fixedSeed()) return *fixedSeed();
    std::random_device device;
    return (static_cast<uint64_t>(device()) << 32u) | device();
}

} // namespace plat
