/*
 * Forwards each draw to one generator built on first use, so a seed fixed before then is already
 * in place when RandomSeed::initial() starts it.
 */
#include "platform/base/GlobalRandom.h"

#include "platform/base/RandomSeed.h"
#include "platform/base/SeededRandom.h"

namespace plat {

SeededRandom& GlobalRandom::generator() {
    static SeededRandom generator(RandomSeed::initial());
    return generator;
}

void GlobalRandom::seed(uint64_t seed) { generator().reseed(seed); }
float GlobalRandom::value() { return generator().value(); }
int GlobalRandom::range(int a, int b) { return generator().range(a, b); }
float GlobalRandom::range(float a, float b) { return generator().range(a, b); }

} // namespace plat
