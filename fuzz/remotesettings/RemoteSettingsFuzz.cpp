// Remote settings documents: the input is the analytics service's "remoteSettings" section (first
// delivery, values, later updates) in the shipped profile, for the analytics wrapper and the ad
// mediator as the first scene has them. The world plays long enough for the deliveries the input
// can schedule soon, then every setting the game reads is read as its screens and the ad pacing
// read it, and the pacing is asked for an interstitial. A value that is not what the game expects
// answers the default, never a crash.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzAdsWorld.h"
#include "ads/mediator/Ads.h"
#include "analytics/wrapper/GAWrapper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    nlohmann::json remote = nlohmann::json::parse(data, data + size, nullptr, false);
    if (remote.is_discarded()) return 0;
    nlohmann::json profile = pipette::fuzz::FuzzAdsWorld::shippedProfile();
    if (!profile.is_object()) profile = nlohmann::json::object();
    profile["analytics"]["remoteSettings"] = std::move(remote);

    pipette::fuzz::FuzzAdsWorld world;
    world.setProfile(profile);
    pipette::Ads& ads = world.start();
    world.frames(300);
    using pipette::GAWrapper;
    (void)GAWrapper::ShowAd();
    (void)GAWrapper::InterstitialStartLevel();
    (void)GAWrapper::InterstitialRuler();
    (void)GAWrapper::InterstitialLevel();
    (void)GAWrapper::InterstitialInterval();
    (void)GAWrapper::IsShowUIBanner();
    (void)GAWrapper::InterstitialOrderRuler();
    (void)GAWrapper::ParkingPopStartLevel();
    (void)GAWrapper::DoubleRewardStartLevel();
    (void)ads.InterstitialBlocker();
    (void)ads.IsShowUIBanner();
    world.showEveryAd(2.0);
    return 0;
}
