#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <glm/gtx/string_cast.hpp>
#include <nlohmann/json.hpp>

#include "ads/banner/UIBanner.h"
#include "ads/mediator/Ads.h"
#include "core/dropper/Dropper.h"
#include "core/level/Level.h"
#include "core/level/PaintFloor.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/sdk/TestAdScreen.h"
#include "platform/widgets/UIText.h"
#include "platform/widgets/UICanvas.h"
#include "platform/widgets/UIRect.h"
#include "support/AdsTestWorld.h"
#include "support/NetworkAlone.h"
#include "support/PixelChecks.h"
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
    explicit AdsRenderTest(const char* banner = "0") : AdsRenderTest(renderProfile(banner)) {}
    explicit AdsRenderTest(Json profile) : world(3, true, std::move(profile)) {}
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

// The video network serving the full-screen ads (its videos four seconds long) and, once it has
// a banner, the banners too: its banner is loaded only when the banners come down, so AdMob's
// comes first and makes room for itself (the remote "banner" setting is on).
Json videoNetRenderProfile() {
    return {{"analytics", {{"remoteSettings", {{"readyAfterSeconds", 0}, {"values", {{"banner", "1"}, {"in_interval", "5"}}}}}}},
            {"admob",
             {{"fillRate", {{"banner", 1}, {"interstitial", 0}, {"rewarded", 0}}},
              {"loadSeconds", {0.5, 0.5}},
              {"clickRate", 0},
              {"refreshSeconds", 0}}},
            {"audience", {{"fillRate", {{"banner", 0}, {"interstitial", 0}, {"rewarded", 0}}}}},
            {"videonet",
             {{"placements", test::AdsTestWorld::videoNetPlacements()},
              {"initSeconds", 0.2},
              {"fillRate", {{"banner", 1}, {"interstitial", 1}, {"rewarded", 1}}},
              {"loadSeconds", {0.5, 0.5}},
              {"showSeconds", {4, 4}},
              {"showFailRate", 0}}},
            {"viewer", {{"mode", "watch"}}}};
}

// The banner order with the video network first, set before the game reads it as it starts.
struct VideoNetBannerFirst {
    VideoNetBannerFirst() { orders.banner("u,a1"); }
    test::OrderDocuments orders;
};

class VideoNetRenderTest : private VideoNetBannerFirst, public AdsRenderTest {
protected:
    VideoNetRenderTest() : AdsRenderTest(videoNetRenderProfile()) {}
    // Where a finger would tap a region holding paint while nothing covers it: a tap there that
    // reached the puzzle would draw the paint.
    std::optional<glm::vec2> paintedRegion() {
        for (const auto& floor : world.play().Level->paintFloors)
            if (!floor->IsEmpty) return AutoplayBot::TapPoint(world.engine(), *floor);
        return std::nullopt;
    }
    int rewardsReceived() {
        int n = 0;
        for (const auto& e : world.engine().service<plat::AnalyticsService>().events())
            if (e.value("category", "") == "ad" && e.value("action", "") == "reward_received") ++n;
        return n;
    }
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

// The video network's rewarded video as the player meets it: over the whole game, with its name
// and countdown; a tap on paint under it draws nothing and the puzzle's time stands still; given
// up early it pays nothing, and the next one, which the viewer sits through, pays once.
TEST_F(VideoNetRenderTest, ItsRewardedVideoCoversTheGameKeepsItsTapsAndPaysOnlyWhenWatchedToTheEnd) {
    const std::optional<glm::vec2> paint = paintedRegion();
    ASSERT_TRUE(paint);
    world.seconds(4); // the rewarded names are loaded by now
    int calls = 0;
    bool served = false, rewarded = false;
    auto answer = [&](bool succ, bool reward, Advertiser ad) {
        ++calls;
        served = succ && ad == Advertiser::VideoNetAd;
        rewarded = reward;
    };
    Ads::Instance->ShowRewardedVideo(answer, AdPlacement::Challenge);
    world.seconds(0.5);
    ASSERT_TRUE(overlay().isShowing());
    plat::Image img = world.shot("ad-videonet-rewarded.png");
    expectGameCovered(img);
    EXPECT_EQ(overlay().current()->NetworkText->text(), "VideoNet Ads");
    EXPECT_GT(countNear(img, world.centre("TestAd/Panel/Network"), 50, kWhite, 30), 800);
    EXPECT_EQ(overlay().current()->CountdownText->text(), "Reward in 4");
    EXPECT_GT(countNear(img, world.centre("TestAd/Panel/BtnClose"), 60, kWhite, 20), 5000);

    const double gameTime = world.engine().time().time();
    world.tapAt(*paint);
    world.seconds(0.5);
    EXPECT_TRUE(world.play().Dropper->IsEmpty()) << "a tap under the video reached the puzzle";
    EXPECT_EQ(world.engine().time().time(), gameTime);
    world.tap("TestAd/Panel/BtnClose");
    world.seconds(1.0);
    EXPECT_FALSE(overlay().isShowing());
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(served);
    EXPECT_FALSE(rewarded) << "a video given up early pays nothing";
    EXPECT_EQ(rewardsReceived(), 0);

    Ads::Instance->ShowRewardedVideo(answer, AdPlacement::Challenge);
    world.seconds(6.0); // four seconds of video, half a second to find the close button
    EXPECT_FALSE(overlay().isShowing());
    EXPECT_EQ(overlay().openedCount(), 2);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(served && rewarded);
    EXPECT_EQ(rewardsReceived(), 1);
    world.seconds(2.0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(rewardsReceived(), 1);

    world.tapAt(*paint);
    world.frames(30);
    EXPECT_FALSE(world.play().Dropper->IsEmpty()) << "with the ad gone the same tap draws paint";
}

// AdMob's banner came first and the strip made room for it; the video network's standard banner
// that follows sits centred on the bottom edge inside the strip, which shrinks to its height.
TEST_F(VideoNetRenderTest, ItsBannerSitsInsideTheStripAnAdMobBannerMadeRoomFor) {
    world.seconds(5);
    ASSERT_TRUE(world.find("UIRoot/BannerArea")->activeSelf()) << "AdMob's banner made no room";
    Ads::Instance->HideBanner(); // the video network loads its banner now
    world.seconds(1);
    int calls = 0;
    Advertiser by = Advertiser::AdMob;
    Ads::Instance->ShowBanner([&](bool succ, bool, Advertiser ad) { calls += succ ? 1 : 0, by = ad; });
    world.seconds(0.5);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(by, Advertiser::VideoNetAd);
    plat::Image img = world.shot("ad-videonet-banner.png");

    UIBanner* strip = world.get<UIBanner>("UIRoot/BannerArea/UIBanner");
    ASSERT_NE(strip, nullptr);
    EXPECT_NEAR(strip->ReservedHeight(), 35.0f * 2.625f + 20.0f * 2.625f, 0.01f);
    const float reserved = strip->ReservedHeight() * world.find("UIRoot")->getComponent<plat::UICanvas>()->scaleFactor();
    // 320 x 50 points at 2.625 pixels each: 840 x 131 pixels from x 120 to 960.
    for (glm::ivec2 p : {glm::ivec2{540, 20}, glm::ivec2{130, 20}, glm::ivec2{950, 120}})
        EXPECT_TRUE(near(img.at(p.x, p.y), kBannerBlue)) << glm::to_string(p) << " " << glm::to_string(img.at(p.x, p.y));
    const int above = static_cast<int>((131.0f + reserved) / 2.0f);
    for (glm::ivec2 p : {glm::ivec2{60, 60}, glm::ivec2{1020, 60}, glm::ivec2{540, above}})
        EXPECT_TRUE(near(img.at(p.x, p.y), kBannerStrip)) << glm::to_string(p) << " " << glm::to_string(img.at(p.x, p.y));
    EXPECT_NEAR(bottomBarFloor(), reserved, 1.0f);
    const glm::ivec2 c = world.centre("UIRoot/GameScreen/BottomBar/BtnReset");
    EXPECT_TRUE(near(img.at(c.x - 70, c.y), kCoral)) << glm::to_string(img.at(c.x - 70, c.y));
}

} // namespace
} // namespace pipette
