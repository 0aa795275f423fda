#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "support/AdMobAlone.h"

namespace pipette::test {

// An SDK profile for the reward screens' tests: AdMob alone loads in a fifth of a second and
// shows one-second ads; the viewer ("watch", "closeEarly", "closeAtOnce") decides how a video
// ends. With a rewarded fill of 0 no video is ever served. Interstitials follow the default
// pacing (from level 3) with `interval` seconds between them; the remote settings are in at once.
inline nlohmann::json quickAds(const std::string& viewer = "watch", double rewardedFill = 1.0,
                               const std::string& interval = "1000") {
    return adMobAlone({{"analytics", {{"remoteSettings", {{"readyAfterSeconds", 0}, {"values", {{"in_interval", interval}}}}}}},
                       {"admob",
                        {{"fillRate", {{"banner", 1}, {"interstitial", 1}, {"rewarded", rewardedFill}}},
                         {"loadSeconds", {0.2, 0.2}},
                         {"showSeconds", {1, 1}},
                         {"showFailRate", 0},
                         {"watchRate", 1},
                         {"clickRate", 0},
                         {"refreshSeconds", 0}}},
                       {"viewer", {{"mode", viewer}}}});
}

} // namespace pipette::test
