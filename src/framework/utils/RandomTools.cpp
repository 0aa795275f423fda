/*
 * Owns the one generator behind the random helpers, created lazily and seeded from a millisecond
 * value.
 */
#include "framework/utils/RandomTools.h"

#include <chrono>

#include "platform/base/RandomSeed.h"
#include "platform/runtime/Engine.h"

namespace pipette {

std::unique_ptr<plat::SeededRandom> RandomTools::s_rand;

namespace {
int localMillisecond() {
    // The engine's clock is preferred; without a current engine the system clock supplies the
    // 0-999 value.
    if (plat::Engine::hasCurrent()) return plat::Engine::current().time().now().millisecond;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
    return static_cast<int>(ms.count() % 1000);
}
} // namespace

plat::SeededRandom& RandomTools::Rand() {
    if (!s_rand) s_rand = std::make_unique<plat::SeededRandom>(plat::RandomSeed::fromClock(localMillisecond()));
    return *s_rand;
}

// References obtained earlier from Rand dangle after this, so callers must fetch the generator
// anew.
void RandomTools::ResetGenerator() { s_rand.reset(); }

} // namespace pipette
