/*
 * Answers in which order the ads of a placement are to be tried, depending on the user's country.
 * Init checks the cloud dependencies; if they are available, InitializeFirebase registers the
 * built-in documents as defaults and starts a fetch, and FetchComplete activates what arrives. The
 * order getters take a JSON document from Document and let GetConfigStr pick the country's entry
 * from it. They can be called at any time, because Document returns the built-in text until
 * isFirebaseInitialized is set.
 */
#include "ads/config/AdsRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "ads/mediator/AdNames.h"
#include "ads/mediator/Logger.h"
#include "analytics/wrapper/GAWrapper.h"
#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/CloudServicesSdk.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/JavaBridge.h"

namespace pipette {

namespace {

// Lives as long as the engine that ran Init: its presence tells a second Init that the set-up
// already started, and its end puts the static state back for the next engine.
struct RemoteAdConfigRun {
    explicit RemoteAdConfigRun(plat::Engine&) {}
    // Without this reset, the getters of the next engine would turn to its remote configuration
    // before the defaults had been set there.
    ~RemoteAdConfigRun() {
        AdsRemoteConfig::isFirebaseInitialized = false;
        AdsRemoteConfig::dependencyStatus = plat::CloudDependencyStatus::UnavailableOther;
    }
    RemoteAdConfigRun(const RemoteAdConfigRun&) = delete;
    RemoteAdConfigRun& operator=(const RemoteAdConfigRun&) = delete;
};

plat::CloudServicesSdk& cloud() { return plat::Engine::current().service<plat::CloudServicesSdk>(); }

std::string dateTimeText(const plat::LocalDateTime& t) {
    char buf[40];
    // Pads with zeros, so minute 7 prints as 07. With a four-digit year the text has 19
    // characters; snprintf would cut a longer one to fit the buffer.
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

} // namespace

const std::string AdsRemoteConfig::local = "local";
const std::string AdsRemoteConfig::ad_banner = "ad_banner";
const std::string AdsRemoteConfig::ad_inter = "ad_inter";
const std::string AdsRemoteConfig::ad_config = "ad_config";
// The last resort of GetConfigStr, used when a document cannot be read or offers no usable string.
const std::string AdsRemoteConfig::default_config = "a1,a2,f1,f2,u";
bool AdsRemoteConfig::isFirebaseInitialized = false;
plat::CloudDependencyStatus AdsRemoteConfig::dependencyStatus = plat::CloudDependencyStatus::UnavailableOther;

// Country keys are in lower case because GetConfigStr lowers the device's code before looking it
// up. The "local" member marks the document as built in: only its presence is tested, so a
// document published on the server has to leave it out to count as remote.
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

// These are the key names asked of the remote configuration, so a changed name no longer finds the
// value published under the old one. The first two must equal ad_banner and ad_inter, which
// InitializeFirebase and the getters use directly.
const std::map<AdPlacement, std::string> AdsRemoteConfig::ad_config_keys = {
    {AdPlacement::Banner, "ad_banner"},      {AdPlacement::Interstitial, "ad_inter"},
    {AdPlacement::SkipReward, "ad_skip"},    {AdPlacement::Challenge, "ad_challenge"},
    {AdPlacement::Frame, "ad_skin"},         {AdPlacement::Gift, "ad_gift"},
    {AdPlacement::BestOffer, "ad_bestreward"}, {AdPlacement::DoubleOffer, "ad_doublereward"},
    {AdPlacement::SkinReward, "ad_skinreward"}, // "ad_skin" was the frame's long before skins were offered
};

// ---- cloud set-up ----

void AdsRemoteConfig::Init() {
    plat::Engine& engine = plat::Engine::current();
    if (engine.findService<RemoteAdConfigRun>()) {
        Logger::LogWarning("the remote ad configuration was started twice; the first start stands");
        return;
    }
    // Created before the asynchronous check starts, so a second Init is turned away even while the
    // check is still running. It also stays after a failed check: that engine does not try again
    // and keeps to the built-in orders.
    engine.service<RemoteAdConfigRun>();
    cloud().checkAndFixDependencies().continueOnMainThread([](const plat::CloudOperation& check) {
        dependencyStatus = check.dependencyStatus();
        if (dependencyStatus == plat::CloudDependencyStatus::Available)
            InitializeFirebase(); // the simulation has no app object to hold
        else
            Logger::LogError(std::string("Could not resolve all Firebase dependencies: ") + plat::toString(dependencyStatus));
    });
}

void AdsRemoteConfig::InitializeFirebase() {
    std::map<std::string, std::string> defaults = {
        {ad_banner, local_banner_order_str},
        {ad_inter, local_interstitial_order_str},
        {ad_config, local_rewarded_video_order_str},
    };
    // emplace leaves existing keys alone. The table also contains the banner and interstitial
    // keys, and overwriting them would give both the rewarded order as their default.
    for (const auto& [placement, key] : ad_config_keys) defaults.emplace(key, local_rewarded_video_order_str);
    cloud().remoteConfig().setDefaults(defaults);
    Logger::Log("RemoteConfig configured and ready!");
    // Set only after setDefaults, because from here on Document reads the remote configuration and
    // needs a default behind every key.
    isFirebaseInitialized = true;
    cloud().logEvent("[qz]init ads");
    FetchDataAsync();
}

plat::CloudOperation AdsRemoteConfig::FetchDataAsync() {
    Logger::Log("Fetching data...");
    plat::CloudOperation fetch = cloud().remoteConfig().fetch(0.0); // zero: always ask the server
    // FetchComplete is attached here and the same operation is returned, so a caller can follow
    // the fetch as well.
    fetch.continueOnMainThread(FetchComplete);
    return fetch;
}

// The operation's own state is only logged; whether values are activated depends on the status in
// the configuration's fetch info.
void AdsRemoteConfig::FetchComplete(const plat::CloudOperation& fetch) {
    // Cancellation and error are tested first, so an operation that also counts as completed is
    // not logged as a success.
    if (fetch.isCanceled())
        Logger::Log("Fetch canceled.");
    else if (fetch.isFaulted())
        Logger::Log("Fetch encountered an error.");
    else if (fetch.isCompleted())
        Logger::Log("Fetch completed successfully!");
    plat::CloudRemoteConfig& config = cloud().remoteConfig();
    const plat::CloudFetchInfo& info = config.info();
    switch (info.lastFetchStatus) {
    case plat::CloudFetchStatus::Success:
        // Activation happens for this status alone. After a failed or pending fetch the getters go
        // on with the values already in force.
        config.activate();
        Logger::Log("Remote data loaded and ready (last fetch time " + dateTimeText(info.fetchTime) + ").");
        break;
    case plat::CloudFetchStatus::Failure:
        if (info.lastFetchFailureReason == plat::CloudFetchFailureReason::Throttled)
            Logger::Log("Fetch throttled until " + dateTimeText(info.throttledEndTime));
        else if (info.lastFetchFailureReason == plat::CloudFetchFailureReason::Error)
            Logger::Log("Fetch failed for unknown reason");
        break;
    case plat::CloudFetchStatus::Pending:
        Logger::Log("Latest Fetch call still pending.");
        break;
    }
}

// ---- reads ----

std::string AdsRemoteConfig::Document(const std::string& key, const std::string& builtIn) {
    return isFirebaseInitialized ? cloud().remoteConfig().value(key) : builtIn;
}

std::string AdsRemoteConfig::GetBannerOrder() {
    return GetConfigStr(Document(ad_banner, local_banner_order_str), AdPlacement::Banner);
}

std::string AdsRemoteConfig::GetInterstitialOrder() {
    return GetConfigStr(Document(ad_inter, local_interstitial_order_str), AdPlacement::Interstitial);
}

// All rewarded placements share one built-in document; separate orders are possible only through
// their remote keys.
std::string AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement placement) {
    return GetConfigStr(Document(GetRemoteConfigKey(placement), local_rewarded_video_order_str), placement);
}

// A placement missing from the table reads the general ad_config key, whose default is the
// rewarded order.
std::string AdsRemoteConfig::GetRemoteConfigKey(AdPlacement placement) {
    auto it = ad_config_keys.find(placement);
    return it == ad_config_keys.end() ? ad_config : it->second;
}

// Repeats the getters' choice of document without sending an event, so a change of key or built-in
// text there has to be made here too. It judges the document as a whole and does not check whether
// the country has an entry.
std::string AdsRemoteConfig::GetOrderSource(AdPlacement placement) {
    const std::string document = placement == AdPlacement::Banner ? Document(ad_banner, local_banner_order_str)
                                 : placement == AdPlacement::Interstitial
                                     ? Document(ad_inter, local_interstitial_order_str)
                                     : Document(GetRemoteConfigKey(placement), local_rewarded_video_order_str);
    // With the last argument false a syntax error raises no exception but yields a discarded
    // value, which the next line catches.
    nlohmann::json doc = nlohmann::json::parse(document, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return "fallback";
    return doc.contains(local) ? "built-in" : "remote";
}

// For the built-in banner document, a device country of "US" becomes "us" and gives
// "a2,a1,f1,f2,u". "DE" has no entry and takes "default", which is "a1,a2,f1,f2,u".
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
        // The country's entry wins over "default". If the chosen entry is not a string, the other
        // is not tried and the answer is default_config.
        const char* member = doc.contains(country) ? country.c_str() : doc.contains("default") ? "default" : nullptr;
        if (member) {
            const nlohmann::json& value = doc[member];
            if (value.is_string()) return value.get<std::string>();
            Logger::LogError("the ad order \"" + std::string(member) + "\" for " + ToString(placement) +
                             " is not a string");
        }
    }
    // Reached when the document is no object or yields no string. The order returned is then built
    // in, so it is reported as local wherever the document came from.
    ConfigGetEvent(false, placement);
    return default_config;
}

// The two services start independently, so each has its own guard and an event may reach one, both
// or neither. The log line is written in every case.
void AdsRemoteConfig::ConfigGetEvent(bool remote, AdPlacement placement) {
    plat::Engine& engine = plat::Engine::current();
    if (isFirebaseInitialized) cloud().logEvent(remote ? "remote ad config" : "local ad config");
    if (GAWrapper::Inited)
        engine.service<plat::AnalyticsService>().addDesignEvent(std::string(remote ? "ads:config:remote:" : "ads:config:local:") +
                                                                ToString(placement));
    Logger::Log(remote ? "got remote config" : "got local config");
}

std::string AdsRemoteConfig::GetISOCode() {
    const plat::DeviceProfile& device = plat::Engine::current().service<plat::DeviceProfile>();
    std::string code;
    if (device.isAndroid())
        code = GetISOCodeOnAndroid();
    else if (device.isIPhone())
        code = GetISOCodeOnIOS();
    else
        code = device.country();
    // all_of is true for an empty range, so an empty code, as the iPhone branch returns, becomes
    // "unknown" too. No built-in document has that key, so the "default" entry applies. The
    // unsigned char parameter matters because isspace is undefined for negative values.
    bool blank = std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isspace(c); });
    return blank ? "unknown" : code;
}

// The iPhone build has no region lookup: the country is "unknown" there.
std::string AdsRemoteConfig::GetISOCodeOnIOS() { return {}; }

// Asks Java's default locale, so the country follows the device's regional setting, not its
// position. A locale without a country gives an empty string, which GetISOCode turns into
// "unknown".
std::string AdsRemoteConfig::GetISOCodeOnAndroid() {
    plat::JavaBridge& bridge = plat::Engine::current().service<plat::JavaBridge>();
    plat::JavaValue locale = bridge.callStatic("java.util.Locale", "getDefault");
    if (locale.isNull()) {
        plat::Log::info("locale null");
        return {};
    }
    std::string country = bridge.call(locale, "getCountry").asString();
    plat::Log::info("Android lang: " + bridge.call(locale, "getLanguage").asString() + "_" + country);
    // Released only after both calls that need the locale; the country is already held in a string
    // of its own. The early return above has no object to release.
    bridge.release(locale);
    return country;
}

} // namespace pipette
