#include "ads/config/AdsRemoteConfig.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "ads/mediator/AdNames.h"
#include "ads/mediator/Logger.h"
#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/JavaBridge.h"

namespace pipette {

const std::string AdsRemoteConfig::local = "local";
const std::string AdsRemoteConfig::ad_banner = "ad_banner";
const std::string AdsRemoteConfig::ad_inter = "ad_inter";
const std::string AdsRemoteConfig::ad_config = "ad_config";
const std::string AdsRemoteConfig::default_config = "a1,a2,f1,f2,u";

std::string AdsRemoteConfig::local_banner_order_str = R"({
    "default": "a1,a2,f1,f2,u",
    "tr": "a1,a2,f1,f2,u",
    "br": "a1,a2,f1,f2,u",
    "us": "a2,a1,f1,f2,u",
    "local": ""
})";

std::string AdsRemoteConfig::local_interstitial_order_str = R"({
    "default": "a2,a1,f1,f2,u",
    "tr": "f2,f1,u,a1,a2",
    "br": "a2,a1,u,f2,f1",
    "cn": "u,f2,a1,a2,f1",
    "local": ""
})";

std::string AdsRemoteConfig::local_rewarded_video_order_str = R"({
    "default": "f2,u,f1,a1,a2",
    "tr": "f2,u,f1,a1,a2,a3,f3",
    "br": "f2,u,f1,a1,a2,a3,f3",
    "cn": "u,f2,a1,a2,f1",
    "local": ""
})";

const std::map<AdPlacement, std::string> AdsRemoteConfig::ad_config_keys = {
    {AdPlacement::Banner, "ad_banner"},      {AdPlacement::Interstitial, "ad_inter"},
    {AdPlacement::SkipReward, "ad_skip"},    {AdPlacement::Challenge, "ad_challenge"},
    {AdPlacement::Frame, "ad_skin"},         {AdPlacement::Gift, "ad_gift"},
    {AdPlacement::BestOffer, "ad_bestreward"}, {AdPlacement::DoubleOffer, "ad_doublereward"},
};

std::string AdsRemoteConfig::GetBannerOrder() { return GetConfigStr(local_banner_order_str, AdPlacement::Banner); }

std::string AdsRemoteConfig::GetInterstitialOrder() {
    return GetConfigStr(local_interstitial_order_str, AdPlacement::Interstitial);
}

std::string AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement placement) {
    return GetConfigStr(local_rewarded_video_order_str, placement);
}

std::string AdsRemoteConfig::GetRemoteConfigKey(AdPlacement placement) {
    auto it = ad_config_keys.find(placement);
    return it == ad_config_keys.end() ? ad_config : it->second;
}

std::string AdsRemoteConfig::GetConfigStr(const std::string& document, AdPlacement placement) {
    std::string country = GetISOCode();
    std::transform(country.begin(), country.end(), country.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    Logger::Log("country: " + country);
    nlohmann::json doc = nlohmann::json::parse(document, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Logger::LogError("the ad order document for " + std::string(ToString(placement)) + " is not a JSON object");
    } else {
        ConfigGetEvent(!doc.contains(local), placement);
        const char* member = doc.contains(country) ? country.c_str() : doc.contains("default") ? "default" : nullptr;
        if (member) {
            const nlohmann::json& value = doc[member];
            if (value.is_string()) return value.get<std::string>();
            Logger::LogError("the ad order \"" + std::string(member) + "\" for " + ToString(placement) +
                             " is not a string");
        }
    }
    ConfigGetEvent(false, placement);
    return default_config;
}

// Which kind of document answered. The analytics reports of it come with the remote documents,
// whose rollout they are there to watch.
void AdsRemoteConfig::ConfigGetEvent(bool remote, AdPlacement) {
    Logger::Log(remote ? "got remote config" : "got local config");
}

std::string AdsRemoteConfig::GetISOCode() {
    const plat::DeviceProfile& device = plat::Engine::current().service<plat::DeviceProfile>();
    std::string code;
    if (device.isAndroid())
        code = GetISOCodeOnAndroid();
    else if (!device.isIPhone()) // the iPhone build has no region lookup
        code = device.country();
    bool blank = std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isspace(c); });
    return blank ? "unknown" : code;
}

std::string AdsRemoteConfig::GetISOCodeOnAndroid() {
    plat::JavaBridge& bridge = plat::Engine::current().service<plat::JavaBridge>();
    plat::JavaValue locale = bridge.callStatic("java.util.Locale", "getDefault");
    if (locale.isNull()) {
        plat::Log::info("locale null");
        return {};
    }
    std::string country = bridge.call(locale, "getCountry").asString();
    plat::Log::info("Android lang: " + bridge.call(locale, "getLanguage").asString() + "_" + country);
    bridge.release(locale);
    return country;
}

} // namespace pipette
