#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace pipette::test {

// `profile` with every ad network but `network` ("admob", "audience", "videonet") filling
// nothing, so that one serves every ad the orders offer it and a test can speak of its ads alone.
inline nlohmann::json networkAlone(const std::string& network, nlohmann::json profile) {
    const nlohmann::json none = {{"banner", 0}, {"interstitial", 0}, {"rewarded", 0}};
    for (const char* other : {"admob", "audience", "videonet"})
        if (network != other) profile[other]["fillRate"] = none;
    return profile;
}

inline nlohmann::json adMobAlone(nlohmann::json profile) { return networkAlone("admob", std::move(profile)); }

} // namespace pipette::test
