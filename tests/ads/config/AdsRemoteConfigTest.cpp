/*
 * Checks which ad order strings the static AdsRemoteConfig answers, from built-in documents by
 * country, from raw documents passed in, and from remote values after a simulated fetch. Most
 * tests build a RemoteOrderWorld, let its clock run past the 0.5 s dependency wait and the 1.0 s
 * fetch, then read an order and compare the string, the analytics reports and the mediator's
 * banner list. Timing matters: before 1.5 s the same getters still give built-in orders. Reports
 * are consumed as they are read, so the sequence of getter and newReports calls is part of each
 * expectation.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/config/AdsRemoteConfig.h"
#include "platform/base/Log.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/CloudServicesSdk.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/JavaBridge.h"
#include "support/AdsTestWorld.h"

namespace {
using pipette::AdPlacement;
using pipette::Advertiser;
using pipette::AdsRemoteConfig;
using pipette::test::AdsTestWorld;
using plat::DevicePlatform;
using Json = nlohmann::json;
using Lines = std::vector<std::string>;

// Cloud services that are ready after half a second and hold the fetched values one second
// later; `section` goes on top of that.
Json remoteOrderProfile(Json values, Json section = Json::object()) {
    Json cloud = {{"dependencySeconds", 0.5}, {"remoteConfig", {{"fetchSeconds", 1.0}, {"values", std::move(values)}}}};
    // The update is shallow: a section that carries its own "remoteConfig" replaces the whole
    // object above, its "values" and "fetchSeconds" included. A caller that wants to change one
    // field in there has to merge one level deeper, as the cloud trouble test does.
    cloud.update(section);
    return {{"firebase", cloud}, {"analytics", {{"remoteSettings", {{"readyAfterSeconds", 0}}}}}};
}

// A phone in the United States with a mediator over fake networks of all three kinds.
struct RemoteOrderWorld : AdsTestWorld {
    // The mediator starts inside the constructor, so the built-in orders have been read and
    // reported before a test's first line runs on the finished world.
    explicit RemoteOrderWorld(Json profile) : AdsTestWorld(std::move(profile)) {
        startWithFakes({Advertiser::AdMob, Advertiser::FBAd, Advertiser::VideoNetAd});
    }
    // The remote ad configuration's analytics reports since the last call, as their ids.
    Lines newReports() {
        Lines out;
        // The service returns its full history each time, so the scan resumes at m_seen. The
        // category is tested first, which keeps eventId from being looked up in events of other
        // categories; a lookup of an absent key in a const Json is undefined. The rfind with
        // position 0 is a prefix test.
        const Json all = engine.service<plat::AnalyticsService>().events();
        for (size_t i = m_seen; i < all.size(); ++i)
            if (all[i]["category"] == "design" && all[i]["eventId"].get<std::string>().rfind("ads:config:", 0) == 0)
                out.push_back(all[i]["eventId"]);
        // Moves past the events that did not match as well, so a call whose result is ignored
        // still discards all that came before it.
        m_seen = all.size();
        return out;
    }
    // The mediator's banner list joined by commas. Order strings count from one and entries from
    // zero, and a bare letter means the first: "u,a1" shows as "VideoNetAd_0,AdMob_0". Items with
    // f leave no entry in this list.
    std::string banners() {
        std::string out;
        for (const auto& e : ads->BannerAds()) out += (out.empty() ? "" : ",") + e.ToString();
        return out;
    }

private:
    size_t m_seen = 0;
};

// One device and the three order strings expected from it when no remote value has been fetched.
struct CountryCase {
    DevicePlatform platform;
    const char* locale;
    const char* banner;
    const char* interstitial;
    const char* rewarded;
};

TEST(AdsRemoteConfig, TheBuiltInOrdersFollowTheCountry) {
    const CountryCase cases[] = {
        {DevicePlatform::Android, "en_US", "a2,a1,f1,f2,u", "a2,a1,f1,f2,u", "f2,u,f1,a1,a2"},
        {DevicePlatform::Android, "tr_TR", "a1,a2,f1,f2,u", "f2,f1,u,a1,a2", "f2,u,f1,a1,a2,a3,f3"},
        {DevicePlatform::Android, "zh_CN", "a1,a2,f1,f2,u", "u,f2,a1,a2,f1", "u,f2,a1,a2,f1"},
        {DevicePlatform::Android, "", "a1,a2,f1,f2,u", "a2,a1,f1,f2,u", "f2,u,f1,a1,a2"},  // no locale: "unknown"
        {DevicePlatform::IPhone, "en_US", "a1,a2,f1,f2,u", "a2,a1,f1,f2,u", "f2,u,f1,a1,a2"}, // no lookup there
        {DevicePlatform::Desktop, "pt_BR", "a1,a2,f1,f2,u", "a2,a1,u,f2,f1", "f2,u,f1,a1,a2,a3,f3"},
    };
    for (const CountryCase& c : cases) {
        // A new engine for each row starts the Java call count at zero, and the device is set up
        // before the first getter because the country is derived from it.
        pipette::test::SdkTestEngine t;
        auto& device = t.engine.service<plat::DeviceProfile>();
        device.setPlatform(c.platform);
        device.setLocale(c.locale);
        EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), c.banner) << c.locale;
        EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), c.interstitial) << c.locale;
        EXPECT_EQ(AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::DoubleOffer), c.rewarded) << c.locale;
        const bool android = c.platform == DevicePlatform::Android;
        // Three getters make three calls on Android, so the country is looked up on each read and
        // not cached. The desktop row still gets an order of its own for pt_BR without Java, while
        // the iPhone row gets the same orders as the unknown country.
        EXPECT_EQ(t.engine.service<plat::JavaBridge>().countCalls("java.util.Locale", "getDefault"), android ? 3 : 0);
    }
}

TEST(AdsRemoteConfig, ADocumentThatCannotAnswerFallsBackToTheDefaultOrder) {
    pipette::test::SdkTestEngine t;
    plat::LogCapture log;
    // No "us" key here, so "default" answers.
    EXPECT_EQ(AdsRemoteConfig::GetConfigStr(R"({"default": "u,a1"})", AdPlacement::Gift), "u,a1");
    EXPECT_TRUE(log.contains("[ads]got remote config"));
    // A bare order string is not a JSON document, so it is not taken as an order. The fallback is
    // one fixed string whatever the placement: Gift's built-in rewarded order would begin with f2.
    EXPECT_EQ(AdsRemoteConfig::GetConfigStr("a2,a1", AdPlacement::Gift), "a1,a2,f1,f2,u");
    EXPECT_EQ(AdsRemoteConfig::GetConfigStr(R"({"fr": "u"})", AdPlacement::Gift), "a1,a2,f1,f2,u");
    EXPECT_EQ(AdsRemoteConfig::GetConfigStr(R"({"us": 3, "local": ""})", AdPlacement::Gift), "a1,a2,f1,f2,u");
    // Shows that the country did resolve to "us", so the read just above fell back because 3 is
    // not a string and not because the key failed to match.
    EXPECT_TRUE(log.contains("[ads]country: us"));
    EXPECT_EQ(AdsRemoteConfig::GetRemoteConfigKey(AdPlacement::Frame), "ad_skin");
    // The skin reward came last, with a key of its own and the built-in rewarded order.
    EXPECT_EQ(static_cast<int>(AdPlacement::SkinReward), 8);
    EXPECT_EQ(AdsRemoteConfig::GetRemoteConfigKey(AdPlacement::SkinReward), "ad_skinreward");
    EXPECT_EQ(AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::SkinReward), "f2,u,f1,a1,a2");
}

TEST(AdsRemoteConfig, StartsFromTheBuiltInOrdersAndTakesTheRemoteOnesOnceFetched) {
    RemoteOrderWorld w(remoteOrderProfile({{"ad_banner", {{"default", "u,a1"}}}, {"ad_gift", {{"us", "f1"}}}}));
    auto& cloud = w.engine.service<plat::CloudServicesSdk>();
    EXPECT_FALSE(AdsRemoteConfig::isFirebaseInitialized);
    EXPECT_EQ(AdsRemoteConfig::dependencyStatus, plat::CloudDependencyStatus::UnavailableOther);
    // One report for each order read while the mediator started. Reading them here also empties
    // the backlog, so the later comparisons hold just the reads made in between.
    EXPECT_EQ(w.newReports(), (Lines{"ads:config:local:Banner", "ads:config:local:Interstitial",
                                     "ads:config:local:Challenge", "ads:config:local:Gift", "ads:config:local:Frame",
                                     "ads:config:local:SkinReward"}));

    plat::LogCapture log;
    // Reaches the end of the dependency wait: the configuration becomes ready and the fetch
    // begins, but its answer is still a second away.
    w.runSeconds(0.5);
    EXPECT_TRUE(AdsRemoteConfig::isFirebaseInitialized);
    EXPECT_EQ(AdsRemoteConfig::dependencyStatus, plat::CloudDependencyStatus::Available);
    EXPECT_TRUE(log.contains("[ads]RemoteConfig configured and ready!"));
    EXPECT_TRUE(log.contains("[ads]Fetching data..."));
    // The name holds brackets and a space, while Firebase event names allow letters, digits and
    // underscores.
    EXPECT_TRUE(log.contains(plat::LogLevel::Error, "[firebase] event \"[qz]init ads\" refused"));
    EXPECT_EQ(cloud.remoteConfig().fetchCount(), 1);
    // An expiration of zero means that values cached by an earlier fetch are not accepted as
    // fresh.
    EXPECT_EQ(cloud.remoteConfig().lastCacheExpiration(), 0.0);
    // Ready, but until the fetch is activated the values are the built-in documents.
    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "a2,a1,f1,f2,u");
    EXPECT_EQ(AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::Gift), "f2,u,f1,a1,a2");
    EXPECT_EQ(w.newReports(), (Lines{"ads:config:local:Banner", "ads:config:local:Gift"}));
    EXPECT_TRUE(log.contains(plat::LogLevel::Error, "[firebase] event \"local ad config\" refused"));

    w.runSeconds(1.0);
    EXPECT_TRUE(log.contains("[ads]Fetch completed successfully!"));
    EXPECT_TRUE(log.contains("[ads]Remote data loaded and ready (last fetch time "));
    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "u,a1");
    EXPECT_EQ(AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::Gift), "f1");
    EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), "a2,a1,f1,f2,u"); // not on the server: built in
    // The fallback is decided per placement: the server has documents for the banner and the gift,
    // so the interstitial still reports local after a successful fetch.
    EXPECT_EQ(w.newReports(), (Lines{"ads:config:remote:Banner", "ads:config:remote:Gift", "ads:config:local:Interstitial"}));
    EXPECT_TRUE(log.contains(plat::LogLevel::Error, "[firebase] event \"remote ad config\" refused"));
    // Every cloud event the configuration sends has a name the services refuse.
    for (const Json& e : w.engine.service<plat::AnalyticsService>().events()) EXPECT_NE(e["service"], "firebase");

    // The mediator's next request takes the new order; a second start fetches nothing more.
    w.ads->ShowBanner([](bool, bool, Advertiser) {});
    EXPECT_EQ(w.banners(), "VideoNetAd_0,AdMob_0");
    AdsRemoteConfig::Init();
    w.runSeconds(2.0);
    EXPECT_EQ(cloud.remoteConfig().fetchCount(), 1);
    EXPECT_TRUE(log.contains("[ads]the remote ad configuration was started twice"));
}

TEST(AdsRemoteConfig, RemoteDocumentsAnswerByTheOrderRulesAndBadOnesFallBack) {
    struct RemoteOrderCase {
        const char* why;
        Json banner;         // the remote value of "ad_banner"
        const char* order;   // what the banner read answers
        Lines reports;       // and reports
        const char* entries; // the mediator's banner list after its next request
    };
    // Well-formed JSON nested 20,000 levels deep. Code that recursed once per level could exhaust
    // the stack on it, so it has to be turned down like any other value that is not an object.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    // The reports tell how far a document got. Remote alone means it gave the order; remote then
    // local means it was an object without a usable string; local alone means it was turned down
    // as a document. The getter passes strings on unchanged and the mediator parses them:
    // "x1,a2,q,,b" comes back whole but yields just AdMob_1, and "a9" becomes AdMob_8 with no
    // upper limit applied. An empty order leaves the start-up list, which begins with AdMob_1,
    // whereas the fallback order begins with AdMob_0.
    const RemoteOrderCase cases[] = {
        {"only default", {{"default", "u,a2"}}, "u,a2", {"ads:config:remote:Banner"}, "VideoNetAd_0,AdMob_1"},
        {"the country wins", {{"us", "a2,f1"}, {"default", "u"}}, "a2,f1", {"ads:config:remote:Banner"}, "AdMob_1"},
        {"unknown letters skipped", {{"default", "x1,a2,q,,b"}}, "x1,a2,q,,b", {"ads:config:remote:Banner"}, "AdMob_1"},
        {"index past the ids kept", {{"default", "a9,u7"}}, "a9,u7", {"ads:config:remote:Banner"}, "AdMob_8,VideoNetAd_6"},
        {"empty order keeps the list", {{"default", ""}}, "", {"ads:config:remote:Banner"}, "AdMob_1,AdMob_0,VideoNetAd_0"},
        {"blank order keeps the list", {{"default", "  "}}, "  ", {"ads:config:remote:Banner"}, "AdMob_1,AdMob_0,VideoNetAd_0"},
        {"bytes that are no text", "{\"default\": \"\xff,a1\"}", "a1,a2,f1,f2,u", {"ads:config:local:Banner"},
         "AdMob_0,AdMob_1,VideoNetAd_0"},
        {"neither country nor default", {{"fr", "u"}}, "a1,a2,f1,f2,u", {"ads:config:remote:Banner", "ads:config:local:Banner"},
         "AdMob_0,AdMob_1,VideoNetAd_0"},
        {"not a string", {{"us", 5}}, "a1,a2,f1,f2,u", {"ads:config:remote:Banner", "ads:config:local:Banner"},
         "AdMob_0,AdMob_1,VideoNetAd_0"},
        {"a plain order string", "a2,a1", "a1,a2,f1,f2,u", {"ads:config:local:Banner"}, "AdMob_0,AdMob_1,VideoNetAd_0"},
        {"an empty value", "", "a1,a2,f1,f2,u", {"ads:config:local:Banner"}, "AdMob_0,AdMob_1,VideoNetAd_0"},
        {"cut short", R"({"default": "u")", "a1,a2,f1,f2,u", {"ads:config:local:Banner"}, "AdMob_0,AdMob_1,VideoNetAd_0"},
        {"an array", Json::array({"u"}), "a1,a2,f1,f2,u", {"ads:config:local:Banner"}, "AdMob_0,AdMob_1,VideoNetAd_0"},
        {"deeply nested", deep, "a1,a2,f1,f2,u", {"ads:config:local:Banner"}, "AdMob_0,AdMob_1,VideoNetAd_0"},
    };
    for (const RemoteOrderCase& c : cases) {
        RemoteOrderWorld w(remoteOrderProfile({{"ad_banner", c.banner}}));
        EXPECT_EQ(w.banners(), "AdMob_1,AdMob_0,VideoNetAd_0") << c.why; // the built-in order of the country
        w.runSeconds(1.5);
        // Discards the start-up reports. The comparison below then sees one getter call, and it
        // stands before ShowBanner because the request takes the order afresh.
        w.newReports();
        EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), c.order) << c.why;
        EXPECT_EQ(w.newReports(), c.reports) << c.why;
        w.ads->ShowBanner([](bool, bool, Advertiser) {});
        EXPECT_EQ(w.banners(), c.entries) << c.why;
    }
}

TEST(AdsRemoteConfig, CloudTroubleKeepsTheBuiltInOrdersAndIsLoggedAsDescribed) {
    struct CloudTroubleCase {
        Json section;
        Lines logged;
        const char* notLogged;
        bool initialized;
    };
    // Error and throttled share their first line and differ in the second, invalid stops after the
    // first, and canceled takes a separate path without the error line. A failed fetch still
    // leaves the configuration initialized, because the dependencies had resolved; only the
    // dependency failure does not.
    const CloudTroubleCase cases[] = {
        {{{"dependencyStatus", "UnavailableUpdateRequired"}},
         {"[ads]Could not resolve all Firebase dependencies: UnavailableUpdateRequired"}, "[ads]Fetching data...", false},
        {{{"remoteConfig", {{"fetchOutcome", "error"}}}},
         {"[ads]Fetch encountered an error.", "[ads]Fetch failed for unknown reason"}, "[ads]Remote data loaded", true},
        {{{"remoteConfig", {{"fetchOutcome", "throttled"}}}},
         {"[ads]Fetch encountered an error.", "[ads]Fetch throttled until "}, "[ads]Fetch failed for unknown reason", true},
        {{{"remoteConfig", {{"fetchOutcome", "invalid"}}}}, {"[ads]Fetch encountered an error."}, "[ads]Fetch failed", true},
        {{{"remoteConfig", {{"fetchOutcome", "canceled"}}}},
         {"[ads]Fetch canceled.", "[ads]Latest Fetch call still pending."}, "[ads]Fetch encountered an error.", true},
    };
    for (const CloudTroubleCase& c : cases) {
        Json profile = remoteOrderProfile({{"ad_banner", {{"default", "u"}}}});
        Json& cloud = profile["firebase"];
        // Merged inside "remoteConfig" so that the banner value "u" stays on the simulated server.
        // The built-in answer below then comes from the fetch outcome and not from a missing
        // value.
        if (c.section.contains("remoteConfig")) cloud["remoteConfig"].update(c.section["remoteConfig"]);
        if (c.section.contains("dependencyStatus")) cloud["dependencyStatus"] = c.section["dependencyStatus"];
        // Created before the world so that lines logged during start-up are captured too.
        plat::LogCapture log;
        RemoteOrderWorld w(profile);
        w.runSeconds(3);
        for (const std::string& line : c.logged) EXPECT_TRUE(log.contains(line)) << line;
        EXPECT_FALSE(log.contains(c.notLogged)) << c.notLogged;
        EXPECT_EQ(AdsRemoteConfig::isFirebaseInitialized, c.initialized);
        EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "a2,a1,f1,f2,u") << c.section;
        // Nothing was drained earlier, so this holds the start-up reports as well and just the
        // last one belongs to the read above. The assertion guards back(), which is undefined on
        // an empty vector.
        const Lines reports = w.newReports();
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), "ads:config:local:Banner");
    }
}

TEST(AdsRemoteConfig, TheNextEngineStartsFromTheBuiltInDocumentsAgain) {
    {
        RemoteOrderWorld w(remoteOrderProfile({{"ad_banner", {{"default", "u"}}}}));
        w.runSeconds(2);
        // Confirms that the remote order was really in force; otherwise the final check would pass
        // even if nothing had been reset.
        ASSERT_EQ(AdsRemoteConfig::GetBannerOrder(), "u");
    }
    // These members are static and outlive the engine. They are checked before the next engine
    // exists, which ties the reset to the end of the old one.
    EXPECT_FALSE(AdsRemoteConfig::isFirebaseInitialized);
    EXPECT_EQ(AdsRemoteConfig::dependencyStatus, plat::CloudDependencyStatus::UnavailableOther);
    pipette::test::SdkTestEngine t;
    EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), "a2,a1,f1,f2,u");
}

} // namespace
