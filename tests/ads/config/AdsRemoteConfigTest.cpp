#include <gtest/gtest.h>

#include "ads/config/AdsRemoteConfig.h"
#include "platform/base/Log.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/JavaBridge.h"
#include "support/AdsTestWorld.h"

namespace {
using pipette::AdPlacement;
using pipette::AdsRemoteConfig;
using plat::DevicePlatform;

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
        pipette::test::SdkTestEngine t;
        auto& device = t.engine.service<plat::DeviceProfile>();
        device.setPlatform(c.platform);
        device.setLocale(c.locale);
        EXPECT_EQ(AdsRemoteConfig::GetBannerOrder(), c.banner) << c.locale;
        EXPECT_EQ(AdsRemoteConfig::GetInterstitialOrder(), c.interstitial) << c.locale;
        EXPECT_EQ(AdsRemoteConfig::GetRewardedVideoOrder(AdPlacement::DoubleOffer), c.rewarded) << c.locale;
        const bool android = c.platform == DevicePlatform::Android;
        EXPECT_EQ(t.engine.service<plat::JavaBridge>().countCalls("java.util.Locale", "getDefault"), android ? 3 : 0);
    }
}

TEST(AdsRemoteConfig, ADocumentThatCannotAnswerFallsBackToTheDefaultOrder) {
    pipette::test::SdkTestEngine t;
    plat::LogCapture log;
    EXPECT_EQ(AdsRemoteConfig::GetConfigStr(R"({"default": "u,a1"})", AdPlacement::Gift), "u,a1");
    EXPECT_TRUE(log.contains("[ads]got remote config"));
    EXPECT_EQ(AdsRemoteConfig::GetConfigStr("a2,a1", AdPlacement::Gift), "a1,a2,f1,f2,u");
    EXPECT_EQ(AdsRemoteConfig::GetConfigStr(R"({"fr": "u"})", AdPlacement::Gift), "a1,a2,f1,f2,u");
    EXPECT_EQ(AdsRemoteConfig::GetConfigStr(R"({"us": 3, "local": ""})", AdPlacement::Gift), "a1,a2,f1,f2,u");
    EXPECT_TRUE(log.contains("[ads]country: us"));
    EXPECT_EQ(AdsRemoteConfig::GetRemoteConfigKey(AdPlacement::Frame), "ad_skin");
}

} // namespace
