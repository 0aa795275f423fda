#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/PlatformClasses.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/PointerRouter.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Routine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/sdk/AdNetworkSdk.h"
#include "platform/sdk/BannerAdView.h"
#include "platform/sdk/FullScreenAd.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/sdk/TestAdScreen.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICanvas.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"
#include "support/SdkTestEngine.h"

namespace {
using plat::FullScreenAd;
using plat::TestAdOverlay;
using Json = nlohmann::json;
using Names = std::vector<std::string>;

// An engine whose AdMob SDK puts its ads on the test ad overlay, over a full-screen button that
// counts the taps reaching it. Ads load in half a second and last three.
struct OverlayWorld : pipette::test::SdkTestEngine {
    explicit OverlayWorld(const std::string& viewer = "", bool autoViewer = false)
        : SdkTestEngine(profile(viewer)) {
        plat::registerPlatformClasses();
        engine.service<plat::Screen>().setSize(1080, 2340);
        engine.service<TestAdOverlay>().setAutoViewer(autoViewer);
        plat::SceneObject* ui = engine.createObject("Game");
        ui->addComponent<plat::UICanvas>();
        plat::SceneObject* button = engine.createObject("Button", &ui->transform());
        auto* rect = button->addComponent<plat::UIRect>();
        rect->setAnchorMin({0, 0});
        rect->setAnchorMax({1, 1});
        button->addComponent<plat::UIImage>();
        button->addComponent<plat::UIButton>()->addListener([this] { ++gameTaps; });
    }
    static Json profile(const std::string& viewer) {
        Json p = {{"admob", {{"loadSeconds", {0.5, 0.5}}, {"showSeconds", {3, 3}}, {"refreshSeconds", 0}}}};
        if (!viewer.empty()) p["viewer"] = {{"mode", viewer}};
        return p;
    }
    TestAdOverlay& overlay() { return engine.service<TestAdOverlay>(); }
    plat::AdNetworkSdk& sdk() { return engine.service<plat::AdNetworkSdk>(); }
    std::shared_ptr<FullScreenAd> showLoaded(bool rewarded) {
        auto ad = rewarded ? sdk().createRewarded("unit-r") : sdk().createInterstitial("unit-i");
        ad->load();
        frames(31);
        EXPECT_TRUE(ad->isLoaded());
        ad->show();
        frames(4); // the opening
        return ad;
    }
    void tap(glm::vec2 p) {
        auto& router = engine.service<plat::PointerRouter>();
        router.down(p);
        frames(1);
        router.up(p);
        frames(1);
    }
    glm::vec2 middle() { return {540.0f, 1170.0f}; }
    glm::vec2 closeButton() {
        plat::TestAdScreen* ad = overlay().current();
        return ad->CloseButton->getComponent<plat::UIRect>()->screenCenter();
    }
    Names events() {
        Names out;
        for (const auto& r : sdk().history())
            if (r.show > 0) out.push_back(r.event);
        return out;
    }
    int gameTaps = 0;
};

TEST(TestAdOverlay, AnInterstitialCoversTheGameAndClosesOnlyOnceItsCloseButtonIsThere) {
    OverlayWorld w;
    w.tap(w.middle());
    ASSERT_EQ(w.gameTaps, 1);
    auto ad = w.showLoaded(false);
    plat::TestAdScreen* screen = w.overlay().current();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->NetworkText->text(), "AdMob");
    EXPECT_EQ(screen->KindText->text(), "Interstitial");
    EXPECT_FALSE(screen->CloseButton->activeSelf());

    w.tap(w.middle());
    screen->OnClickClose(); // too early: the button is not there yet
    w.frames(2);
    EXPECT_EQ(w.gameTaps, 1) << "a tap went through the ad";
    EXPECT_TRUE(w.overlay().isShowing());

    w.runSeconds(TestAdOverlay::kInterstitialCloseSeconds);
    ASSERT_TRUE(screen->CloseButton->activeSelf());
    w.tap(w.closeButton());
    w.frames(1);
    EXPECT_FALSE(w.overlay().isShowing());
    EXPECT_EQ(w.events(), (Names{"opening", "closed"}));
    EXPECT_FALSE(ad->isShowing());
    w.tap(w.middle());
    EXPECT_EQ(w.gameTaps, 2);
}

TEST(TestAdOverlay, ARewardedVideoCountsDownAndPaysOnlyWhenWatchedToTheEnd) {
    OverlayWorld w;
    auto ad = w.showLoaded(true);
    plat::TestAdScreen* screen = w.overlay().current();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->KindText->text(), "Rewarded video");
    EXPECT_TRUE(screen->CloseButton->activeSelf()) << "a rewarded video can be given up at any time";
    EXPECT_EQ(screen->CountdownText->text(), "Reward in 3");
    w.runSeconds(1.2);
    EXPECT_EQ(screen->CountdownText->text(), "Reward in 2");
    w.runSeconds(2.0);
    EXPECT_EQ(screen->CountdownText->text(), "Reward earned");
    EXPECT_EQ(w.events(), (Names{"opening", "completed", "earnedReward"})) << "the reward comes before the close";
    w.tap(w.closeButton());
    w.frames(1);
    EXPECT_EQ(w.events(), (Names{"opening", "completed", "earnedReward", "closed"}));
}

TEST(TestAdOverlay, TheViewerOfTheProfileClosesTheAdItsOwnWay) {
    struct Case {
        const char* mode;
        bool rewarded;
        double closesAfter; // seconds after the opening
        Names events;
    };
    const Case cases[] = {
        {"watch", true, 3.5, {"opening", "completed", "earnedReward", "closed"}},
        {"closeEarly", true, 1.5, {"opening", "closed"}},
        {"closeAtOnce", true, 0.0, {"opening", "closed"}},
        {"watch", false, 3.0, {"opening", "closed"}},
        {"closeAtOnce", false, TestAdOverlay::kInterstitialCloseSeconds, {"opening", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + (c.rewarded ? " rewarded" : " interstitial"));
        OverlayWorld w(c.mode, true);
        auto ad = w.showLoaded(c.rewarded);
        ASSERT_EQ(w.overlay().openedCount(), 1);
        double opened = 0.0;
        for (const auto& r : w.sdk().history())
            if (r.event == "opening") opened = r.realTime;
        for (int i = 0; i < 600 && w.overlay().isShowing(); ++i) w.frames(1);
        ASSERT_FALSE(w.overlay().isShowing()) << "the viewer never closed the ad";
        w.frames(2);
        EXPECT_EQ(w.events(), c.events);
        EXPECT_NEAR(w.sdk().history().back().realTime - opened, c.closesAfter, 0.1);
    }
}

// A routine of the game on game time: it counts the tenths of a game second it has waited.
struct GameTimeTicker : plat::Component {
    int ticks = 0;
    plat::Routine Tick() {
        for (;;) {
            co_await plat::Seconds{0.1f};
            ++ticks;
        }
    }
};

// Frame by frame under an interstitial: from the frame after its opening to the frame of its
// close no game time passes and the game is silent, while the ad's own close button still comes
// after two seconds of real time; the frame after the close the game goes on where it stopped,
// at the scale it had.
TEST(TestAdOverlay, TheGameStandsStillWhileAFullScreenAdIsUp) {
    OverlayWorld w;
    auto* ticker = w.engine.createObject("Ticker")->addComponent<GameTimeTicker>();
    ticker->startRoutine(ticker->Tick());
    plat::GameTime& time = w.engine.time();
    plat::AudioSystem& audio = w.engine.service<plat::AudioSystem>();
    time.setTimeScale(0.5f);
    audio.setListenerVolume(0.8f);
    auto ad = w.sdk().createInterstitial("unit-i");
    ad->load();
    w.frames(31);
    ad->show();
    int frames = 0;
    while (!w.overlay().isShowing() && frames < 10) {
        w.frames(1);
        ++frames;
    }
    ASSERT_TRUE(w.overlay().isShowing());
    EXPECT_TRUE(w.overlay().holdsGame());
    EXPECT_EQ(time.timeScale(), 0.0f);
    EXPECT_EQ(audio.listenerVolume(), 0.0f);
    const double gameTime = time.time();
    const int ticks = ticker->ticks;
    EXPECT_GT(ticks, 0);
    plat::TestAdScreen* screen = w.overlay().current();
    for (int i = 0; i < 120; ++i) { // two seconds of real time, frame by frame
        w.frames(1);
        ASSERT_EQ(time.time(), gameTime) << "frame " << i;
        ASSERT_EQ(ticker->ticks, ticks) << "frame " << i;
    }
    ASSERT_TRUE(screen->CloseButton->activeSelf()) << "the close button waits on real time";

    screen->OnClickClose();
    EXPECT_FALSE(w.overlay().holdsGame());
    EXPECT_EQ(time.timeScale(), 0.5f);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.8f);
    w.frames(1);
    EXPECT_NEAR(time.time() - gameTime, 0.5 / 60.0, 1e-6);
    w.frames(12); // 0.108 s of game time in all: the routine's wait runs out again
    EXPECT_GT(ticker->ticks, ticks);
}

// Only what the overlay set is put back: a scale or a volume the game chose while the ad was up
// stays, and an ad put up over another one keeps the game held without losing what came before.
TEST(TestAdOverlay, AfterTheAdOnlyTheOverlaysOwnPauseIsUndone) {
    OverlayWorld w;
    plat::GameTime& time = w.engine.time();
    plat::AudioSystem& audio = w.engine.service<plat::AudioSystem>();
    auto ad = w.showLoaded(false);
    ASSERT_TRUE(w.overlay().isShowing());
    time.setTimeScale(2.0f);
    w.overlay().current()->Dismiss();
    EXPECT_EQ(time.timeScale(), 2.0f);
    EXPECT_EQ(audio.listenerVolume(), 1.0f);

    time.setTimeScale(1.0f);
    ad = w.showLoaded(false);
    ASSERT_TRUE(w.overlay().isShowing());
    TestAdOverlay::FullScreen next;
    next.network = "Other";
    w.overlay().open(next); // the old ad is closed first
    EXPECT_TRUE(w.overlay().holdsGame());
    EXPECT_EQ(time.timeScale(), 0.0f);
    audio.setListenerVolume(0.3f);
    w.engine.destroy(&w.overlay().current()->object()); // gone without its close button
    w.frames(1);
    EXPECT_FALSE(w.overlay().holdsGame());
    EXPECT_EQ(time.timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0.3f);
}

TEST(TestAdOverlay, ABannerViewOnScreenIsAStripAtTheBottomAtItsPixelSize) {
    OverlayWorld w;
    auto view = w.sdk().createBanner("unit-b", plat::BannerAdSize::AnchoredAdaptive);
    view->loadAd();
    w.frames(31);
    EXPECT_EQ(w.overlay().banner(), nullptr) << "a loaded banner shows only when told";
    view->show();
    plat::SceneObject* banner = w.overlay().banner();
    ASSERT_NE(banner, nullptr);
    w.frames(1);
    const plat::ScreenRect strip = banner->transform().find("Strip")->object().getComponent<plat::UIRect>()->screenRect();
    EXPECT_NEAR(strip.size().y, view->heightInPixels(), 0.5f);
    EXPECT_NEAR(strip.size().x, 1080.0f, 0.5f);
    EXPECT_NEAR(strip.min.y, 0.0f, 0.5f) << "it sits on the bottom edge";
    EXPECT_EQ(banner->transform().find("Strip/Label")->object().getComponent<plat::UIText>()->text(),
              "Test banner - AdMob");
    view->hide();
    EXPECT_EQ(w.overlay().banner(), nullptr);
}

} // namespace
