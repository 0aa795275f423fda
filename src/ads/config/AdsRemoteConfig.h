#pragma once
#include <map>
#include <string>

#include "ads/mediator/AdPlacement.h"

namespace pipette {

// The order strings ("a1,a2,f1,f2,u") the mediator walks, one for banners, one for
// interstitials and one per rewarded placement, each picked by the player's country from a
// configuration document: a JSON object of lower-case country codes and "default", each with an
// order string. The documents here are the built-in ones, marked by their "local" member; every
// read looks the country up afresh and logs which kind of document answered.
class AdsRemoteConfig {
public:
    static const std::string local;     // "local": the member that marks a built-in document
    static const std::string ad_banner; // remote key of the banner document
    static const std::string ad_inter;  // remote key of the interstitial document
    static const std::string ad_config; // remote key of the general rewarded document
    static std::string local_banner_order_str;
    static std::string local_interstitial_order_str;
    static std::string local_rewarded_video_order_str;
    static const std::string default_config; // "a1,a2,f1,f2,u", when no document answers
    static const std::map<AdPlacement, std::string> ad_config_keys;

    static std::string GetBannerOrder();
    static std::string GetInterstitialOrder();
    static std::string GetRewardedVideoOrder(AdPlacement placement);
    static std::string GetRemoteConfigKey(AdPlacement placement); // "ad_config" when the map has none

    // The document's order string for this device's country, else its "default", else
    // default_config (also for a document that does not parse or a value that is not a string).
    static std::string GetConfigStr(const std::string& document, AdPlacement placement);
    // The device's two-letter country as the platform gives it; "unknown" when there is none.
    static std::string GetISOCode();

private:
    static std::string GetISOCodeOnAndroid();
    static void ConfigGetEvent(bool remote, AdPlacement placement);
};

} // namespace pipette
