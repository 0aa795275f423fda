#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"
#include "platform/sdk/AdNetworkSdk.h"
#include "platform/sdk/BannerAdView.h"
#include "platform/sdk/VideoNetSdk.h"
#include "platform/system/DeviceProfile.h"
#include "platform/widgets/UIText.h"
#include "support/OverlayWorld.h"
#include "support/SdkTestEngine.h"

namespace {
using plat::VideoNetSdk;
using plat::VideoNetShowResult;
using pipette::test::SdkTestEngine;
using Json = nlohmann::json;
using Events = std::vector<std::string>;

// A dashboard of one placement per kind, loads of half a second, shows of two.
Json videoNetSection(Json overrides) {
    Json base = {{"initSeconds", 0.2},
                 {"loadSeconds", {0.5, 0.5}},
                 {"showSeconds", {2, 2}},
                 {"placements", {{"inter", "interstitial"}, {"reward", "rewarded"}, {"strip", "banner"}}}};
    if (overrides.is_object()) base.update(overrides);
    return {{"videonet", base}};
}

// Hears every listener call as "what name" together with the frame it came in.
struct VideoNetJournal : plat::VideoNetListener {
    explicit VideoNetJournal(plat::Engine& e) : engine(e) {}
    void OnVideoNetReady(const std::string& name) override { note("ready " + name); }
    void OnVideoNetDidError(const std::string& message) override { note("error " + message); }
    void OnVideoNetDidStart(const std::string& name) override { note("start " + name); }
    void OnVideoNetDidFinish(const std::string& name, VideoNetShowResult result) override {
        note(std::string(plat::toString(result)) + " " + name);
    }
    void note(const std::string& line) {
        events.push_back(line);
        frames.push_back(engine.time().frameCount());
    }
    plat::Engine& engine;
    Events events;
    std::vector<int> frames;
};

// An SDK initialised with a listener, on the given section overrides.
struct VideoNetBench {
    explicit VideoNetBench(Json overrides = Json::object())
        : t(videoNetSection(std::move(overrides))), journal(std::make_shared<VideoNetJournal>(t.engine)) {
        sdk().initialize("1234567");
        sdk().addListener(journal);
    }
    VideoNetSdk& sdk() { return t.engine.service<VideoNetSdk>(); }
    SdkTestEngine t;
    std::shared_ptr<VideoNetJournal> journal;
};

TEST(VideoNetSdk, ALoadWaitsForTheInitialisationAndAnswersOnTheMainThread) {
    VideoNetBench b;
    b.sdk().load("inter"); // asked during the initialisation: 0.2 s + 0.5 s
    b.t.frames(41);
    EXPECT_TRUE(b.journal->events.empty());
    EXPECT_FALSE(b.sdk().isReady("inter"));
    b.t.frames(1);
    EXPECT_EQ(b.journal->events, Events{"ready inter"});
    EXPECT_EQ(b.journal->frames, std::vector<int>{42});
    EXPECT_TRUE(b.sdk().isReady("inter"));
    EXPECT_TRUE(b.sdk().isInitialized());
    EXPECT_EQ(b.sdk().count("ready", "inter"), 1);
}

struct VideoNetShowCase {
    const char* name;
    const char* placement;
    Json profile;
    Events events; // after the load
};

TEST(VideoNetSdk, AShowEndsByTheProfile) {
    const VideoNetShowCase cases[] = {
        {"interstitial watched", "inter", Json::object(), {"start inter", "finished inter"}},
        {"interstitial skipped", "inter", {{"watchRate", 0}}, {"start inter", "skipped inter"}},
        {"rewarded watched", "reward", Json::object(), {"start reward", "finished reward"}},
        {"rewarded skipped", "reward", {{"watchRate", 0}}, {"start reward", "skipped reward"}},
        {"show fails", "reward", {{"showFailRate", 1}}, {"failed reward"}},
        {"answers twice", "inter", {{"faults", {{"callbackTwice", 1}}}}, {"start inter", "finished inter", "finished inter"}},
        {"fails twice", "reward", {{"showFailRate", 1}, {"faults", {{"callbackTwice", 1}}}}, {"failed reward", "failed reward"}},
        {"reward after close", "reward", {{"faults", {{"rewardAfterClose", 1}}}},
         {"start reward", "skipped reward", "finished reward"}},
    };
    for (const VideoNetShowCase& c : cases) {
        VideoNetBench b(c.profile);
        b.sdk().load(c.placement);
        b.t.runSeconds(1);
        ASSERT_TRUE(b.sdk().isReady(c.placement)) << c.name;
        const size_t before = b.journal->events.size();
        b.sdk().show(c.placement);
        EXPECT_EQ(b.journal->events.size(), before) << c.name << ": nothing runs inside show()";
        b.t.runSeconds(3);
        EXPECT_EQ(Events(b.journal->events.begin() + static_cast<long>(before), b.journal->events.end()), c.events)
            << c.name;
        EXPECT_FALSE(b.sdk().isReady(c.placement)) << c.name << ": a shown placement must be loaded again";
    }
}

TEST(VideoNetSdk, LostAnswersLeaveThePlacementToBeLoadedAgain) {
    // Half the answers are lost: ready answers (the placement stays unready) and finishes alike.
    VideoNetBench b(Json{{"seed", 3}, {"faults", {{"callbackNever", 0.5}}}});
    int lostLoads = 0, lostFinishes = 0;
    for (int i = 0; i < 20; ++i) {
        const size_t before = b.journal->events.size();
        b.sdk().load("reward");
        b.t.runSeconds(1);
        if (!b.sdk().isReady("reward")) {
            EXPECT_EQ(b.journal->events.size(), before);
            ++lostLoads;
            continue;
        }
        const size_t shown = b.journal->events.size();
        b.sdk().show("reward");
        b.t.runSeconds(3);
        if (b.journal->events.back() == "start reward") ++lostFinishes;
        EXPECT_LE(b.journal->events.size(), shown + 2);
        EXPECT_FALSE(b.sdk().isReady("reward"));
    }
    EXPECT_GT(lostLoads, 0);
    EXPECT_GT(lostFinishes, 0);
}

TEST(VideoNetSdk, UnknownAndUnloadedNamesAnswerWithErrorsAndFailures) {
    VideoNetBench b(Json{{"fillRate", {{"interstitial", 0}}}});
    b.sdk().load("nowhere");
    b.sdk().load("inter");
    b.t.runSeconds(1);
    EXPECT_EQ(b.journal->events, (Events{"error Placement nowhere is not configured", "error No fill for placement inter"}));
    EXPECT_FALSE(b.sdk().isReady("inter"));
    b.sdk().show("inter");
    b.t.runSeconds(1);
    EXPECT_EQ(b.journal->events.back(), "failed inter");
}

TEST(VideoNetSdk, AHiddenBannerIsDestroyedAndFallsSilentUnlessTheFaultSaysOtherwise) {
    for (double fault : {0.0, 1.0}) {
        VideoNetBench b(Json{{"faults", {{"callbackAfterDestroy", fault}}}});
        b.sdk().loadBanner("strip");
        b.t.runSeconds(1);
        ASSERT_TRUE(b.sdk().isReady("strip"));
        b.sdk().setBannerPosition(plat::VideoNetBannerPosition::BottomCenter);
        b.sdk().showBanner("strip");
        EXPECT_TRUE(b.sdk().isBannerVisible());
        b.sdk().hideBanner(); // before its start and finish were delivered
        EXPECT_FALSE(b.sdk().isBannerVisible());
        EXPECT_FALSE(b.sdk().isReady("strip"));
        b.t.runSeconds(1);
        EXPECT_EQ(b.journal->events, fault > 0 ? (Events{"ready strip", "finished strip"}) : Events{"ready strip"})
            << "fault " << fault;
        b.sdk().loadBanner("strip");
        b.t.runSeconds(1);
        EXPECT_TRUE(b.sdk().isReady("strip")) << "a fresh banner loads under the same name";
    }
}

TEST(VideoNetSdk, EventsRaisedOffTheMainThreadArriveLater) {
    VideoNetBench b(Json{{"seed", 5}, {"faults", {{"offMainThread", 1}}}});
    int late = 0;
    for (int i = 0; i < 20; ++i) {
        b.sdk().load("inter");
        b.t.runSeconds(1);
        ASSERT_TRUE(b.sdk().isReady("inter"));
        const int shown = b.t.engine.time().frameCount();
        b.sdk().show("inter");
        b.t.runSeconds(3);
        ASSERT_EQ(b.journal->events.back(), "finished inter");
        // On time, the finish comes 2.05 s after the show: in frame 123 after it.
        if (b.journal->frames.back() - shown > 124) ++late;
    }
    EXPECT_GT(late, 0);
}

TEST(VideoNetSdk, AnUnsupportedPlatformOrAListenerThatIsGoneHearsNothing) {
    SdkTestEngine off(videoNetSection({{"supported", false}}));
    auto& sdk = off.engine.service<VideoNetSdk>();
    EXPECT_FALSE(sdk.isSupported());
    sdk.initialize("1234567");
    sdk.load("inter");
    off.runSeconds(2);
    EXPECT_FALSE(sdk.isInitialized());
    EXPECT_FALSE(sdk.isReady("inter"));
    EXPECT_EQ(sdk.history().size(), 0u);

    VideoNetBench b;
    b.sdk().load("inter");
    b.journal.reset(); // the SDK holds it weakly
    b.t.runSeconds(1);
    EXPECT_TRUE(b.sdk().isReady("inter"));
    EXPECT_EQ(b.sdk().count("ready", "inter"), 1);
}

// The same SDK with the test ad overlay up over the game (OverlayWorld), its shows three
// seconds long; `viewer` (when given) closes the ads, as headless runs have it.
struct VideoNetOverlayBench : pipette::test::OverlayWorld {
    explicit VideoNetOverlayBench(const std::string& viewer = "", Json overrides = Json::object())
        : OverlayWorld(videoNetOverlayProfile(viewer, std::move(overrides)), !viewer.empty()),
          journal(std::make_shared<VideoNetJournal>(engine)) {
        sdk().initialize("1234567");
        sdk().addListener(journal);
    }
    static Json videoNetOverlayProfile(const std::string& viewer, Json overrides) {
        Json section = {{"showSeconds", {3, 3}}};
        section.update(overrides);
        Json p = videoNetSection(section);
        p["admob"] = {{"loadSeconds", {0.5, 0.5}}, {"refreshSeconds", 0}};
        if (!viewer.empty()) p["viewer"] = {{"mode", viewer}};
        return p;
    }
    VideoNetSdk& sdk() { return engine.service<VideoNetSdk>(); }
    void loaded(const std::string& name) {
        sdk().load(name);
        runSeconds(1);
        ASSERT_TRUE(sdk().isReady(name)) << name;
    }
    Events heardSince(size_t from) const {
        return Events(journal->events.begin() + static_cast<long>(from), journal->events.end());
    }
    // Real time from the show's start to the first thing the SDK did after it.
    double startToEnd() {
        double start = -1.0;
        for (const auto& r : sdk().history()) {
            if (r.event == "start") start = r.realTime;
            else if (start >= 0.0 && r.show > 0) return r.realTime - start;
        }
        return -1.0;
    }
    std::shared_ptr<VideoNetJournal> journal;
};

struct VideoNetOverlayCase {
    const char* name;
    const char* placement;
    const char* viewer;
    Json profile;
    const char* kind;   // as the ad says it
    bool closeAtFirst;  // the close button is there as it comes up
    double closesAfter; // seconds after the start
    Events heard;       // from the show on
};

// Each full-screen show comes up on the overlay with the start and ends when the viewer closes
// it, not when the timed model would: "finished" only after the video ran to its end, and the
// faults act on that finish. Either way the name can be loaded again afterwards.
TEST(VideoNetSdk, OnTheOverlayAShowEndsWhenItIsClosedAndFinishesOnlyWhenWatchedToItsEnd) {
    const VideoNetOverlayCase cases[] = {
        {"interstitial watched", "inter", "watch", Json::object(), "Interstitial", false, 3.0, {"start inter", "finished inter"}},
        {"interstitial closed at once", "inter", "closeAtOnce", Json::object(), "Interstitial", false, 2.0,
         {"start inter", "skipped inter"}},
        {"video watched", "reward", "watch", Json::object(), "Rewarded video", true, 3.5, {"start reward", "finished reward"}},
        {"video closed early", "reward", "closeEarly", Json::object(), "Rewarded video", true, 1.5,
         {"start reward", "skipped reward"}},
        {"video given up as watchRate says", "reward", "watch", {{"watchRate", 0}}, "Rewarded video", true, 1.5,
         {"start reward", "skipped reward"}},
        {"finish told twice", "reward", "watch", {{"faults", {{"callbackTwice", 1}}}}, "Rewarded video", true, 3.5,
         {"start reward", "finished reward", "finished reward"}},
        {"reward after the close", "reward", "watch", {{"faults", {{"rewardAfterClose", 1}}}}, "Rewarded video", true, 3.5,
         {"start reward", "skipped reward", "finished reward"}},
    };
    for (const VideoNetOverlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        VideoNetOverlayBench b(c.viewer, c.profile);
        b.loaded(c.placement);
        const size_t before = b.journal->events.size();
        b.sdk().show(c.placement);
        ASSERT_TRUE(b.untilShowing());
        plat::TestAdScreen* screen = b.overlay().current();
        EXPECT_EQ(screen->NetworkText->text(), "VideoNet Ads");
        EXPECT_EQ(screen->KindText->text(), c.kind);
        EXPECT_EQ(screen->CloseButton->activeSelf(), c.closeAtFirst);
        b.frames(1);
        EXPECT_EQ(b.heardSince(before), Events{std::string("start ") + c.placement});
        for (int i = 0; i < 600 && b.overlay().isShowing(); ++i) b.frames(1);
        ASSERT_FALSE(b.overlay().isShowing()) << "the viewer never closed the ad";
        b.runSeconds(0.5);
        EXPECT_EQ(b.heardSince(before), c.heard);
        EXPECT_NEAR(b.startToEnd(), c.closesAfter, 0.1);
        b.loaded(c.placement);
    }
}

// Frame by frame under a rewarded video that nobody closes: the game hears no tap and no game
// time passes, and past the video's end nothing is finished until its close button is pressed;
// then it is finished once and the game goes on.
TEST(VideoNetSdk, UnderItsVideoOnTheOverlayTheGameStandsStillAndTakesNoTaps) {
    VideoNetOverlayBench b;
    auto* ticker = b.engine.createObject("Ticker")->addComponent<pipette::test::GameTimeTicker>();
    ticker->startRoutine(ticker->Tick());
    b.loaded("reward");
    b.tap(b.middle());
    ASSERT_EQ(b.gameTaps, 1);
    const size_t before = b.journal->events.size();
    b.sdk().show("reward");
    ASSERT_TRUE(b.untilShowing());
    EXPECT_TRUE(b.overlay().holdsGame());
    plat::GameTime& time = b.engine.time();
    const double gameTime = time.time();
    const int ticks = ticker->ticks;
    b.tap(b.middle());
    for (int i = 0; i < 240; ++i) { // four seconds, one past the video's end
        b.frames(1);
        ASSERT_EQ(time.time(), gameTime) << "frame " << i;
        ASSERT_EQ(ticker->ticks, ticks) << "frame " << i;
    }
    EXPECT_EQ(b.gameTaps, 1) << "a tap went through the ad";
    EXPECT_EQ(b.overlay().current()->CountdownText->text(), "Reward earned");
    EXPECT_EQ(b.heardSince(before), Events{"start reward"});

    b.tap(b.closeButton());
    EXPECT_FALSE(b.overlay().isShowing());
    b.frames(1); // the finish is raised with the close and delivered as the next frame ends
    EXPECT_EQ(b.heardSince(before), (Events{"start reward", "finished reward"}));
    EXPECT_GT(time.time(), gameTime);
    b.tap(b.middle());
    EXPECT_EQ(b.gameTaps, 2);
    b.runSeconds(1);
    EXPECT_EQ(b.sdk().count("finished", "reward"), 1);
}

// The banner is the network's standard one, centred on the bottom edge. Banners of two networks
// may carry the same serial (each counts its own); the video network's hide leaves AdMob's be.
TEST(VideoNetSdk, OnTheOverlayItsBannerSitsAtTheBottomCentreAndItsHideTakesDownOnlyItself) {
    VideoNetOverlayBench b;
    b.loaded("strip");
    auto adMob = b.engine.service<plat::AdNetworkSdk>().createBanner("unit-b", plat::BannerAdSize::AnchoredAdaptive);
    adMob->loadAd();
    b.runSeconds(1);
    ASSERT_EQ(adMob->serial(), b.sdk().history().back().ad) << "the two banners share their serial";

    b.sdk().showBanner("strip");
    b.frames(1);
    plat::SceneObject* banner = b.overlay().banner();
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->transform().find("Strip/Label")->object().getComponent<plat::UIText>()->text(),
              "Test banner - VideoNet Ads");
    const float scale = b.engine.service<plat::DeviceProfile>().displayScale();
    const plat::ScreenRect strip = banner->transform().find("Strip")->object().getComponent<plat::UIRect>()->screenRect();
    EXPECT_NEAR(strip.size().x, std::round(320.0f * scale), 0.5f);
    EXPECT_NEAR(strip.size().y, std::round(50.0f * scale), 0.5f);
    EXPECT_NEAR(strip.min.y, 0.0f, 0.5f);
    EXPECT_NEAR((strip.min.x + strip.max.x) / 2.0f, 540.0f, 0.5f);

    adMob->show();
    b.sdk().hideBanner();
    ASSERT_NE(b.overlay().banner(), nullptr) << "the video network took AdMob's banner down";
    EXPECT_EQ(banner->transform().find("Strip/Label")->object().getComponent<plat::UIText>()->text(),
              "Test banner - AdMob");
    adMob->hide();
    EXPECT_EQ(b.overlay().banner(), nullptr);

    b.loaded("strip");
    b.sdk().showBanner("strip");
    ASSERT_NE(b.overlay().banner(), nullptr);
    b.sdk().hideBanner();
    EXPECT_EQ(b.overlay().banner(), nullptr);
}

} // namespace
