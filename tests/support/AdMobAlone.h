#pragma once
#include <nlohmann/json.hpp>

namespace pipette::test {

// `profile` with the Audience Network and the video network filling nothing, so AdMob serves
// every ad the orders offer it and a test can speak of AdMob's ads alone.
inline nlohmann::json adMobAlone(nlohmann::json profile) {
    const nlohmann::json none = {{"banner", 0}, {"interstitial", 0}, {"rewarded", 0}};
    for (const char* network : {"audience", "videonet"}) profile[network]["fillRate"] = none;
    return profile;
}

} // namespace pipette::test
