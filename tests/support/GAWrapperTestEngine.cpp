/*
 * Starts the wrapper on a fresh object, filters the recorded events and predicts A/B draws from a
 * seed.
 */
#include "support/GAWrapperTestEngine.h"

#include "platform/base/GlobalRandom.h"

namespace pipette::test {

GAWrapper* GAWrapperTestEngine::start() { return engine.createObject("GAWrapper")->addComponent<GAWrapper>(); }

std::vector<nlohmann::json> GAWrapperTestEngine::gameEvents() {
    std::vector<nlohmann::json> out;
    for (const auto& e : service().events())
        if (e["category"] != "session_start") out.push_back(e);
    return out;
}

bool drawsGroupA(int ms) {
    // Reseeds the shared generator, so later draws continue from this seed.
    plat::GlobalRandom::seed(static_cast<uint64_t>(ms));
    return plat::GlobalRandom::value() < 0.5f;
}

} // namespace pipette::test
