#include <gtest/gtest.h>

#include <string>

#include <glm/gtx/string_cast.hpp>
#include <nlohmann/json.hpp>

#include "ads/banner/UIBanner.h"
#include "ads/mediator/Ads.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/sdk/TestAdScreen.h"
#include "platform/widgets/UIText.h"
#include "platform/widgets/UICanvas.h"
#include "platform/widgets/UIRect.h"
#include "support/PixelChecks.h"
#include "support/AdMobAlone.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

using test::countNear;
using test::near;
using Json = nlohmann::json;

constexpr unsigned kAdPanel = 0x1C2133, kAdBadge = 0xFAC233, kWhite = 0xFFFFFF, kCoral = 0xFF7A59;
constexpr unsigned kBannerBlue = 0x2973D9, kBannerStrip = 0xEDE8E0;

// The test ads as the player sees them, offscreen on the default phone (1080 x 2340), from
// level 3 with AdMob filling everything in half a second and interstitials five seconds apart.
// PIPETTE_SCREENSHOT_DIR keeps the
// pictures (ad-interstitial.png, ad-rewarded.png, ad-banner.png).
Json renderProfile(const std::string& banner) {
    return test::adMobAlone({{"analytics", {{"remoteSettings", {{"readyAfterSeconds", 0}, {"values", {{"banner", banner}, {"in_interval", "5"}}}}}}},
            {"admob",
             {{"fillRate", {{"banner", 1}, {"interstitial", 1}, {"rewarded", 1}}},
              {"loadSeconds", {0.5, 0.5}},
              {"showSeconds", {10, 10}},
              {"showFailRate", 0},
              {"clickRate", 0},
              {"refreshSeconds", 0}}},
            {"viewer", {{"mode", "watch"}}}});
}

class AdsRenderTest : public ::testing::Test {
protected:
    explicit AdsRenderTest(const char* banner = "0") : world(3, true, renderProfile(banner)) {}
    void SetUp() override {
        ASSERT_TRUE(world.opened) << "no OpenGL ES context for offscreen rendering";
        ASSERT_TRUE(world.started);
        ASSERT_TRUE(world.settle());
        resetPlace = world.centre("UIRoot/GameScreen/BottomBar/BtnReset");
    }
    plat::TestAdOverlay& overlay() { return world.engine().service<plat::TestAdOverlay>(); }
    // The full-screen ad hides the game: its panel's colour wherever nothing of the ad is drawn,
    // the reset button's place in play included.
    void expectGameCovered(const plat::Image& img) {
        for (glm::ivec2 p : {glm::ivec2{60, 60}, glm::ivec2{1020, 1500}, resetPlace})
            EXPECT_TRUE(near(img.at(p.x, p.y), kAdPanel)) << glm::to_string(p) << " " << glm::to_string(img.at(p.x, p.y));
    }
    float bottomBarFloor() { return world.get<plat::UIRect>("UIRoot/GameScreen/BottomBar")->screenRect().min.y; }
    test::ScreensWorld world;
    glm::ivec2 resetPlace{0}; // the reset button's centre while the level is played
};

// The same with the remote "banner" setting on.
class AdsBannerRenderTest : public AdsRenderTest {
protected:
    AdsBannerRenderTest() : AdsRenderTest("1") {}
};

TEST_F(AdsRenderTest, AnInterstitialCoversTheScreenWithTheNetworksNameAndLaterACloseButton) {
    world.seconds(6); // the pacing (five seconds here) allows one now
    world.tap("UIRoot/GameScreen/BottomBar/BtnReset");
    world.seconds(0.5);
    ASSERT_TRUE(overlay().isShowing());
    plat::Image early = world.shot("ad-interstitial-early.png");
    expectGameCovered(early);
    const glm::ivec2 close = world.centre("TestAd/Panel/BtnClose");
    EXPECT_EQ(countNear(early, close, 40, kWhite, 20), 0) << "the close button shows too soon";

    // The game stands still under the ad; the ad's own clock is real time.
    const double gameTime = world.engine().time().time();
    world.seconds(2.0);
    plat::Image img = world.shot("ad-interstitial.png");
    EXPECT_EQ(world.engine().time().time(), gameTime);
    expectGameCovered(img);
    EXPECT_GT(countNear(img, world.centre("TestAd/Panel/Badge"), 30, kAdBadge, 20), 1500);
    EXPECT_GT(countNear(img, world.centre("TestAd/Panel/Network"), 50, kWhite, 30), 800); // "AdMob"
    EXPECT_GT(countNear(img, close, 60, kWhite, 20), 5000);                                  // the round button

    // Its close gives the game back, and the game goes on from where the ad stopped it: the reset
    // that came before the ad finishes bringing its bottom bar in.
    const int resets = world.play().ResetCount;
    world.tap("TestAd/Panel/BtnClose");
    world.frames(2);
    EXPECT_FALSE(overlay().isShowing());
    EXPECT_GT(world.engine().time().time(), gameTime);
    EXPECT_EQ(world.engine().time().timeScale(), 1.0f);
    world.seconds(1.0);
    plat::Image after = world.shot("ad-closed.png");
    EXPECT_EQ(world.centre("UIRoot/GameScreen/BottomBar/BtnReset"), resetPlace);
    EXPECT_TRUE(near(after.at(resetPlace.x - 70, resetPlace.y), kCoral))
        << glm::to_string(after.at(resetPlace.x - 70, resetPlace.y));
    EXPECT_EQ(world.play().ResetCount, resets);
}

TEST_F(AdsRenderTest, ARewardedVideoShowsItsCountdownAndCanBeGivenUpAtOnce) {
    world.seconds(4); // the rewarded videos are loaded by now
    bool called = false, rewarded = false;
    Ads::Instance->ShowRewardedVideo([&](bool succ, bool reward, Advertiser) { called = succ, rewarded = reward; },
                                     AdPlacement::Challenge);
    world.seconds(1.0);
    ASSERT_TRUE(overlay().isShowing());
    plat::Image img = world.shot("ad-rewarded.png");
    expectGameCovered(img);
    EXPECT_EQ(overlay().current()->CountdownText->text(), "Reward in 10");
    EXPECT_GT(countNear(img, world.centre("TestAd/Panel/Countdown"), 40, kAdBadge, 30), 600); // its yellow digits
    EXPECT_GT(countNear(img, world.centre("TestAd/Panel/BtnClose"), 60, kWhite, 20), 5000);

    world.tap("TestAd/Panel/BtnClose");
    world.seconds(1.0);
    EXPECT_TRUE(called);
    EXPECT_FALSE(rewarded) << "a video given up early pays nothing";
}

TEST_F(AdsRenderTest, WithTheBannerSettingOffTheBannerShowsButNothingMakesRoomForIt) {
    world.seconds(5);
    plat::Image img = world.shot("ad-banner-off.png");
    EXPECT_TRUE(near(img.at(540, 20), kBannerBlue)) << glm::to_string(img.at(540, 20));
    EXPECT_FALSE(world.find("UIRoot/BannerArea")->activeSelf());
    EXPECT_NEAR(bottomBarFloor(), 0.0f, 0.5f);
}

TEST_F(AdsBannerRenderTest, AnAdMobBannerSitsAtTheBottomAndTheBottomBarRisesAboveItsStrip) {
    EXPECT_NEAR(bottomBarFloor(), 0.0f, 0.5f) << "room is made only once a banner is in";
    world.seconds(5);
    plat::Image img = world.shot("ad-banner.png");
    UIBanner* strip = world.get<UIBanner>("UIRoot/BannerArea/UIBanner");
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(world.find("UIRoot/BannerArea")->activeSelf());
    // 60 points at 2.625 pixels each: 158 pixels; the strip adds 20 scaled points of margin.
    const float scale = world.find("UIRoot")->getComponent<plat::UICanvas>()->scaleFactor();
    const float reserved = strip->ReservedHeight() * scale;
    EXPECT_NEAR(strip->ReservedHeight(), 158.0f - 15.0f * 2.625f + 20.0f * 2.625f, 0.01f);

    // The banner along the bottom edge, the strip's own colour above it, and the bottom bar
    // standing on the strip's top edge with its buttons whole.
    for (int x : {40, 540, 1040}) EXPECT_TRUE(near(img.at(x, 20), kBannerBlue)) << x << " " << glm::to_string(img.at(x, 20));
    EXPECT_TRUE(near(img.at(540, 150), kBannerBlue)) << glm::to_string(img.at(540, 150));
    const int gap = static_cast<int>((158.0f + reserved) / 2.0f);
    EXPECT_TRUE(near(img.at(540, gap), kBannerStrip)) << glm::to_string(img.at(540, gap));
    EXPECT_NEAR(bottomBarFloor(), reserved, 1.0f);
    const plat::ScreenRect reset = world.get<plat::UIRect>("UIRoot/GameScreen/BottomBar/BtnReset")->screenRect();
    EXPECT_GT(reset.min.y, reserved);
    const glm::ivec2 c = world.centre("UIRoot/GameScreen/BottomBar/BtnReset");
    EXPECT_TRUE(near(img.at(c.x - 70, c.y), kCoral)) << glm::to_string(img.at(c.x - 70, c.y));
}

} // namespace
} // namespace pipette
