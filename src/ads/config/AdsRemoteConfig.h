#pragma once
#include <map>
#include <string>

#include "ads/mediator/AdPlacement.h"
#include "platform/sdk/CloudOperation.h"
#include "platform/sdk/CloudServicesTypes.h"

namespace pipette {

// The order strings ("a1,a2,f1,f2,u") the mediator walks, one for banners, one for
// interstitials and one per rewarded placement, each picked by the player's country from a
// configuration document: a JSON object of lower-case country codes and "default", each with an
// order string. The built-in documents (marked by their "local" member) serve until the cloud
// services are ready; from then on the documents are the remote-config values, which are the
// built-in ones again until the one fetch of the run is activated. Every read looks the country
// up afresh and reports which kind of document answered, so the rollout of remote orders can be
// watched.
//
// Start-up, by frames (the cloud services' completions come back through the main-thread queue):
//   Init                        dependency check asked for; reads answer the built-in documents
//   check done (end of frame)   Available: defaults set, isFirebaseInitialized, "[qz]init ads"
//                               sent, the fetch asked for; otherwise logged, built-in for the run
//   fetch done (end of frame)   outcome logged; on success the fetched values are activated and
//                               the next read (the mediator's next Show) answers from them
//
// Everything is static, as the one run of the app has one configuration; the state is put back
// when the engine that ran Init ends, so a later engine (a test) starts from the built-in one.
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
    static bool isFirebaseInitialized; // remote config has its defaults and may be read
    static plat::CloudDependencyStatus dependencyStatus;

    // Starts the cloud set-up; returns at once, completes frames later.
    static void Init();
    // Asks for the run's one fetch of the remote values.
    static plat::CloudOperation FetchDataAsync();

    static std::string GetBannerOrder();
    static std::string GetInterstitialOrder();
    static std::string GetRewardedVideoOrder(AdPlacement placement);
    static std::string GetRemoteConfigKey(AdPlacement placement); // "ad_config" when the map has none

    // The document's order string for this device's country, else its "default", else
    // default_config (also for a document that does not parse or a value that is not a string).
    static std::string GetConfigStr(const std::string& document, AdPlacement placement);
    // Which kind of document the placement's order comes from now: "remote", "built-in", or
    // "fallback" when the document does not parse (default_config then serves).
    static std::string GetOrderSource(AdPlacement placement);
    // The device's two-letter country as the platform gives it; "unknown" when there is none.
    static std::string GetISOCode();

private:
    static void InitializeFirebase();
    static void FetchComplete(const plat::CloudOperation& fetch);
    // The document a read answers from: the remote-config value once it may be read.
    static std::string Document(const std::string& key, const std::string& builtIn);
    static std::string GetISOCodeOnAndroid();
    static std::string GetISOCodeOnIOS();
    static void ConfigGetEvent(bool remote, AdPlacement placement);
};

} // namespace pipette
