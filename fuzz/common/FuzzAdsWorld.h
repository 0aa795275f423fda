#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/runtime/Engine.h"

namespace pipette {
class Ads;
}

namespace pipette::fuzz {

// The analytics wrapper and the ad mediator on objects of their own, as the first scene has them,
// over the simulated SDKs following a profile, on a headless engine with the profile's ad viewer
// in front of the test ads. The mediator's networks are the game's own adapters.
class FuzzAdsWorld {
public:
    // The profile as --sdk-profile reads it: false when the file is unreadable or not JSON (the
    // services then keep their built-in behaviour).
    bool loadProfile(const std::string& file);
    void setProfile(const nlohmann::json& profile);
    // The shipped default profile, read once per process.
    static const nlohmann::json& shippedProfile();

    Ads& start();
    void frames(int n);
    // Asks for every kind of ad as the game's screens do (a banner, an interstitial, a rewarded
    // video of each placement), then plays `seconds` so they run their course.
    void showEveryAd(double seconds);
    plat::Engine& engine() { return m_engine; }

private:
    plat::Engine m_engine;
    Ads* m_ads = nullptr;
};

} // namespace pipette::fuzz
