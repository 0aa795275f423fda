#include "analytics/remote/ABTest.h"

#include "platform/base/GlobalRandom.h"
#include "platform/base/RandomSeed.h"
#include "platform/runtime/Engine.h"

namespace pipette {

void ABTest::Init(const std::string& name) {
    UseALevel = std::make_unique<BoolAttrValue>(name, false);
    // The seed is only the millisecond of the wall clock, so two tests drawn within the same
    // millisecond land in the same group. Kept as it is: players keep the groups they were given.
    int millisecond = plat::Engine::current().time().now().millisecond;
    plat::GlobalRandom::seed(plat::RandomSeed::fromClock(millisecond));
    UseALevel->Default = plat::GlobalRandom::value() < 0.5f;
    UseALevel->Init();
}

} // namespace pipette
