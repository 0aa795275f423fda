#include <gtest/gtest.h>

#include "ads/banner/BannerAd.h"
#include "ads/banner/UIBanner.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIRect.h"
#include "support/AdsTestWorld.h"

namespace pipette {
namespace {

using test::AdsTestWorld;
using test::FakeAd;

// The banner geometry is shared by the whole game; each test puts it back.
class BannerKeeperTest : public ::testing::Test {
protected:
    void TearDown() override { Ads::BannerHeight = m_height; }
    BannerAd& startKeeper(AdsTestWorld& w) { return *w.engine.createObject("BannerAd")->addComponent<BannerAd>(); }
    static int framesBetween(const FakeAd& ad, size_t a, size_t b) { return ad.offers[b].frame - ad.offers[a].frame; }

private:
    float m_height = Ads::BannerHeight;
};

TEST_F(BannerKeeperTest, AsksThreeSecondsAfterStartAndHalfASecondAfterEachFailure) {
    AdsTestWorld w;
    w.startWithFakes({Advertiser::AdMob});
    FakeAd& admob = w.fake(Advertiser::AdMob);
    startKeeper(w);
    w.runSeconds(2.9);
    EXPECT_TRUE(admob.offers.empty());
    w.runSeconds(0.2);
    // The built-in banner order names AdMob twice (a2, a1), so each walk makes two offers.
    ASSERT_EQ(admob.offers.size(), 2u);
    // The failed walk answers a frame after its last offer; the retry follows half a second later.
    w.runSeconds(0.7);
    ASSERT_EQ(admob.offers.size(), 4u);
    EXPECT_NEAR(framesBetween(admob, 1, 2), 30 + 1, 2);
    for (const auto& o : admob.offers) EXPECT_EQ(o.type, AdType::Banner);

    // A served AdMob banner stays: nothing is asked for any more.
    admob.takes = true;
    w.runSeconds(0.6);
    ASSERT_EQ(admob.offers.size(), 5u);
    admob.offers.back().task->OnAdCompletedSuccess(Advertiser::AdMob);
    w.runSeconds(60);
    EXPECT_EQ(admob.offers.size(), 5u);
}

TEST_F(BannerKeeperTest, TakesAVideoNetworkBannerDownAndAsksAgainFortyAndAHalfSecondsLater) {
    AdsTestWorld w;
    w.startWithFakes({Advertiser::VideoNetAd});
    FakeAd& net = w.fake(Advertiser::VideoNetAd);
    net.takes = true;
    startKeeper(w);
    w.runSeconds(3.1);
    ASSERT_EQ(net.offers.size(), 1u);
    net.offers[0].task->OnAdCompletedSuccess(Advertiser::VideoNetAd);
    w.frames(3); // the callback
    const int served = w.frame();
    w.runSeconds(40.4);
    EXPECT_EQ(net.offers.size(), 1u);
    w.runSeconds(0.2);
    ASSERT_EQ(net.offers.size(), 2u);
    EXPECT_NEAR(net.offers[1].frame - served, 40.5 * 60, 3);
}

TEST_F(BannerKeeperTest, AsksForNothingWhenAdsAreSwitchedOffRemotely) {
    nlohmann::json settings = {{"readyAfterSeconds", 0}, {"values", {{"show_ad", "0"}}}};
    AdsTestWorld w(nlohmann::json{{"analytics", {{"remoteSettings", settings}}}});
    w.startWithFakes({Advertiser::AdMob});
    w.frames(5); // the remote settings are in
    startKeeper(w);
    w.runSeconds(10);
    EXPECT_TRUE(w.fake(Advertiser::AdMob).offers.empty());
}

TEST_F(BannerKeeperTest, TheStripRisesAboveTheBottomByTheBannerAndItsScaledMargins) {
    AdsTestWorld w; // the default device: 2.625 pixels per point
    plat::SceneObject* holder = w.engine.createObject("BannerArea");
    plat::SceneObject* strip = w.engine.createObject("UIBanner", &holder->transform());
    auto* rect = strip->addComponent<plat::UIRect>();
    rect->setSizeDelta({0, 70});
    UIBanner* banner = strip->addComponent<UIBanner>();
    ASSERT_FLOAT_EQ(UIBanner::GetDeviceScale(), 2.625f);

    // Inactive, a deferred layout changes nothing, and a direct one still lays it out.
    holder->setActive(false);
    Ads::BannerHeight = 158.0f - 15.0f * 2.625f; // what an AdMob banner 158 pixels high leaves
    banner->ResetSize();
    w.frames(2);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 70.0f);
    EXPECT_FLOAT_EQ(banner->ReservedHeight(), 0.0f);
    banner->UpdateSize();
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 171.125f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 85.5625f);

    // Active, the 35-point banners of the other networks take effect one frame later.
    holder->setActive(true);
    banner->ResetSize(35);
    EXPECT_FLOAT_EQ(Ads::BannerHeight, 35.0f * 2.625f);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 171.125f);
    w.frames(2);
    EXPECT_FLOAT_EQ(rect->sizeDelta().y, 35.0f * 2.625f + 20.0f * 2.625f);
    EXPECT_FLOAT_EQ(banner->ReservedHeight(), rect->sizeDelta().y);
}

} // namespace
} // namespace pipette
