#pragma once
#include <nlohmann/json.hpp>

namespace plat {

// How a simulated ads network behaves: the "admob" or "audience" section of the SDK profile.
//
//   "admob": {
//     "seed": 1,                        draws of fill, latency, watching and faults
//     "initSeconds": 0.2,               until the initialisation completes
//     "fillRate": {"banner": 1, "interstitial": 1, "rewarded": 1},
//     "loadSeconds": [0.5, 1.5],        a load answers after a uniform time in this range
//     "showSeconds": [3, 6],            a full-screen ad stays open this long
//     "showFailRate": 0,                a show fails (failed-to-show instead of opening)
//     "watchRate": 1,                   a rewarded video is watched to the end (rewarded)
//     "clickRate": 0,                   an ad is clicked
//     "refreshSeconds": 60,             a shown banner reloads itself this often (0: never)
//     "faults": {                       each a probability per chance to go wrong
//       "callbackTwice": 0,             the final event of a load or show comes twice
//       "callbackNever": 0,             the final event of a load or show never comes
//       "callbackAfterDestroy": 0,      a destroyed ad still raises an event
//       "rewardAfterClose": 0,          the reward comes after the close, not before
//       "offMainThread": 0              an event is raised on the SDK's own thread and so
//     }                                 reaches the main-thread queue later (and maybe reordered)
//   }
// Values outside their range are clamped; missing ones keep the defaults below.
struct AdNetworkProfile {
    uint64_t seed = 1;
    double initSeconds = 0.2;
    double fillBanner = 1.0, fillInterstitial = 1.0, fillRewarded = 1.0;
    double loadMin = 0.5, loadMax = 1.5;
    double showMin = 3.0, showMax = 6.0;
    double showFailRate = 0.0;
    double watchRate = 1.0;
    double clickRate = 0.0;
    double refreshSeconds = 60.0;
    double callbackTwice = 0.0, callbackNever = 0.0, callbackAfterDestroy = 0.0, rewardAfterClose = 0.0,
           offMainThread = 0.0;

    static AdNetworkProfile fromJson(const nlohmann::json& section);
};

} // namespace plat
