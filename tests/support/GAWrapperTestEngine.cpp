#include "support/GAWrapperTestEngine.h"

namespace pipette::test {

GAWrapper* GAWrapperTestEngine::start() { return engine.createObject("GAWrapper")->addComponent<GAWrapper>(); }

std::vector<nlohmann::json> GAWrapperTestEngine::gameEvents() {
    std::vector<nlohmann::json> out;
    for (const auto& e : service().events())
        if (e["category"] != "session_start") out.push_back(e);
    return out;
}

} // namespace pipette::test
