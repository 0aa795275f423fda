#pragma once
#include <nlohmann/json.hpp>

namespace plat {

// How the simulated player treats a test ad on screen when nobody is at the controls (headless
// runs, the autoplay bot): the "viewer" section of the SDK profile.
//
//   "viewer": {"mode": "watch"}     watch to the end and then close (a rewarded video is still
//                                   given up early as often as the network's watchRate says)
//             {"mode": "closeEarly"} close half way through (an interstitial once it can be)
//             {"mode": "closeAtOnce"} close as soon as the close button is there
// An unknown or missing mode watches.
struct AdViewer {
    enum class Mode { Watch, CloseEarly, CloseAtOnce };
    Mode mode = Mode::Watch;

    static AdViewer fromJson(const nlohmann::json& section);
    // Seconds after the ad came on screen at which the viewer presses close. `seconds` is the
    // ad's length, `closeAfter` when its close button appears, `watches` whether a viewer in
    // Watch mode sits through this rewarded video.
    double closeAt(bool rewarded, double seconds, double closeAfter, bool watches) const;
};

} // namespace plat
