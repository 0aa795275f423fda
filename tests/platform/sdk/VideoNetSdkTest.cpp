#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Engine.h"
#include "platform/sdk/VideoNetSdk.h"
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

} // namespace
