/*
 * Builds a network profile from a JSON section, starting from the struct's defaults and
 * overwriting a field only when its key holds a value of the right type. Numbers are limited to
 * their range on the way in, so probabilities stay between 0 and 1.
 */
#include "platform/sdk/AdNetworkProfile.h"

#include <algorithm>

namespace plat {

namespace {

void read(const nlohmann::json& j, const char* key, double& out, double lo, double hi) {
    auto it = j.find(key);
    if (it != j.end() && it->is_number()) out = std::clamp(it->get<double>(), lo, hi);
}

void readRange(const nlohmann::json& j, const char* key, double& lo, double& hi) {
    auto it = j.find(key);
    // Both ends must be numbers, or the default pair stays whole.
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return;
    lo = std::max(0.0, (*it)[0].get<double>());
    // The upper end is raised to the lower if needed: [5, 2] becomes 5 to 5, and [-1, 2] becomes 0
    // to 2.
    hi = std::max(lo, (*it)[1].get<double>());
}

} // namespace

AdNetworkProfile AdNetworkProfile::fromJson(const nlohmann::json& s) {
    AdNetworkProfile p;
    if (!s.is_object()) return p;
    // A negative or fractional seed is not an unsigned number, so the default remains.
    if (auto it = s.find("seed"); it != s.end() && it->is_number_unsigned()) p.seed = it->get<uint64_t>();
    read(s, "initSeconds", p.initSeconds, 0.0, 1e6);
    if (auto it = s.find("fillRate"); it != s.end() && it->is_object()) {
        read(*it, "banner", p.fillBanner, 0.0, 1.0);
        read(*it, "interstitial", p.fillInterstitial, 0.0, 1.0);
        read(*it, "rewarded", p.fillRewarded, 0.0, 1.0);
    }
    readRange(s, "loadSeconds", p.loadMin, p.loadMax);
    readRange(s, "showSeconds", p.showMin, p.showMax);
    read(s, "showFailRate", p.showFailRate, 0.0, 1.0);
    read(s, "watchRate", p.watchRate, 0.0, 1.0);
    read(s, "clickRate", p.clickRate, 0.0, 1.0);
    read(s, "refreshSeconds", p.refreshSeconds, 0.0, 1e6);
    if (auto it = s.find("faults"); it != s.end() && it->is_object()) {
        read(*it, "callbackTwice", p.callbackTwice, 0.0, 1.0);
        read(*it, "callbackNever", p.callbackNever, 0.0, 1.0);
        read(*it, "callbackAfterDestroy", p.callbackAfterDestroy, 0.0, 1.0);
        read(*it, "rewardAfterClose", p.rewardAfterClose, 0.0, 1.0);
        read(*it, "offMainThread", p.offMainThread, 0.0, 1.0);
    }
    return p;
}

} // namespace plat
