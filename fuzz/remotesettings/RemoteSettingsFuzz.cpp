// Remote settings documents: the input is the analytics service's "remoteSettings" section (first
// delivery, values, later updates) in an otherwise shipped profile, for a headless run of the real
// game that plays long enough for the deliveries the input can schedule soon; then every setting
// the game reads is read as its screens and pacing read it. A value that is not what the game
// expects answers the default, never a crash.
#include <cstdint>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "FuzzFolder.h"
#include "FuzzGame.h"
#include "analytics/wrapper/GAWrapper.h"
#include "platform/sdk/SdkProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const pipette::fuzz::FuzzFolder folder;
    static const nlohmann::json shipped = [] {
        std::ifstream in(std::string(PIPETTE_DEFAULT_CONTENT) + "/" + plat::SdkProfile::kDefaultResource);
        return nlohmann::json::parse(in, nullptr, false);
    }();
    nlohmann::json remote = nlohmann::json::parse(data, data + size, nullptr, false);
    if (remote.is_discarded()) return 0;
    nlohmann::json profile = shipped.is_object() ? shipped : nlohmann::json::object();
    profile["analytics"]["remoteSettings"] = std::move(remote);

    pipette::AppOptions options;
    options.sdkProfile = folder.write("profile.json", profile.dump());
    auto game = pipette::fuzz::startGame(options, folder.file("data"));
    for (int frame = 0; frame < 300; ++frame) game->runFrame();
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
    game->writeStateDump(folder.file("state.json"));
    return 0;
}
