/*
 * Follows the analytics service from the calls a game makes to the records it leaves behind. An
 * event must pass validation, then gets its session, time and current dimensions and lands in a
 * log, held in memory or, once a data folder is set, in a file that later runs add to. Remote
 * settings come the other way: the profile schedules deliveries, which reach lookups and listeners
 * as frames advance. Recording needs initialize to have been called first, while the timers do
 * not. LogCapture collects the messages that explain a refused call.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/base/DataFolder.h"
#include "platform/base/Log.h"
#include "platform/content/StateDump.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/sdk/AnalyticsService.h"
#include "support/FixedDateTime.h"
#include "support/SdkTestEngine.h"
#include "support/TempFolder.h"

namespace {
using plat::AnalyticsService;
using pipette::test::SdkTestEngine;
using pipette::test::TempFolder;
using Json = nlohmann::json;

// Small lists that all satisfy the validator. They are returned by value, so a test can spoil its
// own copy without touching the others.
plat::AnalyticsSettings settings() {
    plat::AnalyticsSettings s;
    s.resourceCurrencies = {"gold"};
    s.resourceItemTypes = {"skin"};
    s.customDimensions01 = {"level-a", "level-b"};
    s.customDimensions02 = {"reward-a", "reward-b"};
    return s;
}

// A profile that holds remote settings only. readyAfter is the delay of the first delivery in
// seconds, and with a negative one it never comes. updates lists later deliveries, each with its
// own afterSeconds and values.
Json remoteProfile(double readyAfter, Json values, Json updates = Json::array()) {
    return {{"analytics", {{"remoteSettings", {{"readyAfterSeconds", readyAfter}, {"values", values}, {"updates", updates}}}}}};
}

// The events of a category, in order.
std::vector<Json> ofCategory(const Json& events, const std::string& category) {
    std::vector<Json> out;
    for (const Json& e : events)
        if (e["category"] == category) out.push_back(e);
    return out;
}

TEST(AnalyticsService, DropsEventsBeforeInitialisationWithAWarning) {
    SdkTestEngine t;
    auto& s = t.engine.service<AnalyticsService>();
    plat::LogCapture log;
    s.addDesignEvent("homepage:enter");
    s.setCustomDimension01("level-a");
    EXPECT_TRUE(log.contains(plat::LogLevel::Warning, "design event dropped: the service is not initialised"));
    EXPECT_EQ(s.customDimension01(), "");
    EXPECT_TRUE(s.events().empty());
}

TEST(AnalyticsService, RecordsValidEventsWithSessionTimeAndDimensionsAndDropsInvalidOnes) {
    SdkTestEngine t;
    // A fixed date gives ts an exact value to compare with, while realTime still follows the
    // engine's clock.
    t.engine.time().setDateTime(std::make_shared<pipette::test::FixedDateTime>(plat::LocalDateTime{2026, 3, 4, 5, 6, 7, 8}));
    auto& s = t.engine.service<AnalyticsService>();
    s.initialize(settings());
    t.runSeconds(0.5);
    plat::LogCapture log;
    s.addDesignEvent("homepage:enter");
    s.setCustomDimension01("level-b");
    s.setCustomDimension02("reward-z"); // not declared: refused, the old value stays
    s.addProgressionEvent(plat::AnalyticsProgressionStatus::Start, "game", "level", "12");
    s.addDesignEvent("bad::id");
    s.addResourceEvent(plat::AnalyticsResourceFlow::Sink, "gems", 1, "skin", "skin_1");
    // The int64_t selects the overload that takes a duration; the next call passes an error reason
    // in the same place.
    s.addAdEvent(plat::AnalyticsAdAction::Show, plat::AnalyticsAdType::RewardedVideo, "admob", "unit", int64_t{1500});
    s.addAdEvent(plat::AnalyticsAdAction::FailedShow, plat::AnalyticsAdType::Banner, "admob", "unit",
                 plat::AnalyticsAdError::NoFill);
    s.addAdEvent(plat::AnalyticsAdAction::Show, plat::AnalyticsAdType::RewardedVideo, "admob", "");

    // The three are the empty part in bad::id, the undeclared currency gems and the ad with an
    // empty placement. The refused dimension has its own wording and is not counted here.
    EXPECT_EQ(log.count("event dropped"), 3);
    EXPECT_TRUE(log.contains(plat::LogLevel::Warning, "custom dimension 02 not set"));
    Json events = s.events();
    ASSERT_EQ(events.size(), 5u); // session start + 4 accepted
    EXPECT_EQ(events[0]["category"], "session_start");
    const Json& design = events[1];
    EXPECT_EQ(design["eventId"], "homepage:enter");
    EXPECT_EQ(design["session"], s.sessionId());
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // commas inside the braces.
    EXPECT_EQ(design["ts"], (plat::LocalDateTime{2026, 3, 4, 5, 6, 7, 8}.toEpochMillis()));
    EXPECT_NEAR(design["realTime"].get<double>(), 0.5, 1e-9);
    // An event carries the dimensions in force when it was added, and this one came before level-b
    // was set.
    EXPECT_EQ(design["dimensions"], Json::object());
    EXPECT_EQ(events[2]["status"], "start");
    EXPECT_EQ(events[2]["progression"], Json({"game", "level", "12"}));
    EXPECT_EQ(events[2]["dimensions"], Json({{"custom01", "level-b"}}));
    EXPECT_EQ(events[3]["durationMs"], 1500);
    EXPECT_EQ(events[3]["adType"], "rewarded_video");
    EXPECT_EQ(events[4]["noAdReason"], "no_fill");
    EXPECT_LT(events[1]["seq"].get<int>(), events[2]["seq"].get<int>());
}

TEST(AnalyticsService, ADeclaredListThatBreaksARuleIsThrownAwayAndItsEventsFail) {
    SdkTestEngine t;
    auto& s = t.engine.service<AnalyticsService>();
    plat::AnalyticsSettings bad = settings();
    bad.resourceCurrencies = {"gold", "gold2"}; // a digit: not letters only
    // One entry over the limit of 20. The value itself is fine, so it is the count that fails the
    // list.
    bad.customDimensions01.assign(21, "level-a");
    plat::LogCapture log;
    s.initialize(bad);
    EXPECT_TRUE(log.contains(plat::LogLevel::Error, "resource currencies has an invalid entry 'gold2'"));
    EXPECT_TRUE(log.contains(plat::LogLevel::Error, "custom dimension values must have 1 to 20 entries, not 21"));
    // gold is a good name, but a list is thrown away whole, so it went together with gold2 and now
    // counts as undeclared.
    s.addResourceEvent(plat::AnalyticsResourceFlow::Sink, "gold", 1, "skin", "skin_1");
    s.setCustomDimension01("level-a");
    s.setCustomDimension02("reward-a"); // its own list was good
    // The service does not check an ad's duration, so neither do we.
    s.addAdEvent(plat::AnalyticsAdAction::Show, plat::AnalyticsAdType::RewardedVideo, "admob", "unit", int64_t{-5});
    EXPECT_TRUE(log.contains("resource event dropped: resource currency 'gold' was not declared"));
    EXPECT_EQ(s.customDimension01(), "");
    EXPECT_EQ(s.customDimension02(), "reward-a");
    const std::vector<Json> ads = ofCategory(s.events(), "ad");
    ASSERT_EQ(ads.size(), 1u);
    EXPECT_EQ(ads[0]["durationMs"], -5);
}

TEST(AnalyticsService, WritesTheEventLogToTheDataFolderAcrossRuns) {
    TempFolder dir;
    std::string firstSession;
    // Each pass has its own engine, which is gone when the pass ends, so only the file in the
    // folder links one run to the next.
    for (int run = 0; run < 2; ++run) {
        SdkTestEngine t;
        t.engine.service<plat::DataFolder>().set(dir.path());
        auto& s = t.engine.service<AnalyticsService>();
        s.initialize(settings());
        s.addDesignEvent("run:" + std::to_string(run));
        if (run == 0) firstSession = s.sessionId();
        EXPECT_EQ(s.eventLog().file(), dir.file(plat::AnalyticsEventLog::kFileName));
    }
    // A run killed mid-write leaves half a line; the next run starts on a fresh line.
    { std::ofstream(dir.file(plat::AnalyticsEventLog::kFileName), std::ios::app) << "{\"category\":\"des"; }
    // The stream above was a temporary, so its text is written and the file closed before this
    // engine gets to it.
    SdkTestEngine t;
    t.engine.service<plat::DataFolder>().set(dir.path());
    auto& s = t.engine.service<AnalyticsService>();
    // Records the session start, the first event of the run. Added straight after the half line it
    // would become part of the damage and be lost.
    s.initialize(settings());
    s.addDesignEvent("run:2");
    // Capturing starts just before the read, because the damaged line is reported when events()
    // goes through the file.
    plat::LogCapture log;
    auto designs = ofCategory(s.events(), "design");
    ASSERT_EQ(designs.size(), 3u);
    EXPECT_EQ(designs[0]["eventId"], "run:0");
    EXPECT_EQ(designs[0]["session"], firstSession);
    EXPECT_EQ(designs[2]["eventId"], "run:2");
    EXPECT_NE(designs[2]["session"], firstSession);
    EXPECT_TRUE(log.contains(plat::LogLevel::Warning, "skipped 1 damaged line"));
}

TEST(AnalyticsService, KeepsTheLogInMemoryWithoutADataFolder) {
    SdkTestEngine t;
    auto& s = t.engine.service<AnalyticsService>();
    s.initialize(settings());
    s.addDesignEvent("homepage:shop");
    // Without a folder no file is open, yet events() gives back what was recorded, so callers need
    // not care which kind of log they have.
    EXPECT_FALSE(s.eventLog().isOpen());
    EXPECT_EQ(ofCategory(s.events(), "design").size(), 1u);
}

TEST(AnalyticsService, RemoteSettingsArriveOnTheMainThreadAfterTheProfileDelay) {
    SdkTestEngine t(remoteProfile(1.0, {{"in_startlv", "5"}, {"banner", 2}},
                                  Json::array({{{"afterSeconds", 3.0}, {"values", {{"banner", "1"}}}}})));
    auto& s = t.engine.service<AnalyticsService>();
    int heard = 0;
    // Runs once for each delivery, so heard is 1 after the first and 2 after the update.
    s.addRemoteSettingsListener([&] {
        ++heard;
        EXPECT_TRUE(s.isRemoteSettingsReady()); // ready before anyone hears of it
    });
    s.initialize(settings());
    EXPECT_FALSE(s.isRemoteSettingsReady());
    // Until the first delivery a lookup returns the caller's default, even for a key that the
    // profile holds.
    EXPECT_EQ(s.remoteSettingValue("in_startlv", "3"), "3");
    t.frames(59); // 59/60 s
    EXPECT_FALSE(s.isRemoteSettingsReady());
    t.frames(1);
    EXPECT_TRUE(s.isRemoteSettingsReady());
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(s.remoteSettingValue("in_startlv", "3"), "5");
    EXPECT_EQ(s.remoteSettingValue("banner", "0"), "2"); // a number in the profile is taken as its text
    EXPECT_EQ(s.remoteSettingValue("missing", "fallback"), "fallback");
    // afterSeconds counts from the same start as the first delay, not from the first delivery: 1 s
    // so far and 2 s more make the 3 s of the update.
    t.runSeconds(2.0);
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(s.remoteSettingValue("banner", "0"), "1");
    EXPECT_EQ(s.remoteSettingValue("in_startlv", "3"), "5"); // updates merge
}

// Records, late in every frame, whether the settings were ready by then.
class ReadyProbe : public plat::Component {
    PLAT_COMPONENT(ReadyProbe, plat::Component)
public:
    static void describe(plat::ClassBuilder<ReadyProbe>&) {}
    std::vector<bool> seen;
    // Late update comes before the main-thread queue is worked off at the end of the frame, so
    // what is delivered in one frame is first seen here in the next.
    void onLateUpdate() override { seen.push_back(engine().service<AnalyticsService>().isRemoteSettingsReady()); }
};
PLAT_DEFINE_COMPONENT(ReadyProbe)

TEST(AnalyticsService, ADeliveryLandsAtTheEndOfTheFrameThroughTheMainThreadQueue) {
    SdkTestEngine t(remoteProfile(0.0, {{"k", "v"}}));
    auto& s = t.engine.service<AnalyticsService>();
    s.initialize(settings());
    auto* probe = t.engine.createObject("probe")->addComponent<ReadyProbe>();
    t.frames(2);
    // Even a delay of 0 goes through the queue: frame 1 still records false, and frame 2 true.
    EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));
}

TEST(AnalyticsService, AProfileWithoutDeliveryNeverGetsReady) {
    SdkTestEngine t(remoteProfile(-1, {{"show_ad", "0"}}));
    auto& s = t.engine.service<AnalyticsService>();
    s.initialize(settings());
    t.runSeconds(30);
    EXPECT_FALSE(s.isRemoteSettingsReady());
    // The default 1 comes back although the profile says 0, since a value that was not delivered
    // stays invisible.
    EXPECT_EQ(s.remoteSettingValue("show_ad", "1"), "1");
}

TEST(AnalyticsService, TimersMeasureRealTimeAndSkipPausedStretches) {
    SdkTestEngine t;
    auto& s = t.engine.service<AnalyticsService>();
    s.startTimer("video");
    // The clock is moved by hand and no frame runs in this test, so a timer that followed frame
    // time would read 0.
    t.clock->advance(1.25);
    s.pauseTimer("video");
    s.pauseTimer("video"); // already paused: nothing more
    t.clock->advance(10.0);
    s.resumeTimer("video");
    t.clock->advance(0.5);
    // 1.25 s before the pause and 0.5 s after it make 1750 ms; the 10 s between do not count.
    // Reading does not stop the timer, so stopTimer can still return the same value.
    EXPECT_EQ(s.timers().elapsedMs("video"), 1750);
    EXPECT_EQ(s.stopTimer("video"), 1750);
    plat::LogCapture log;
    EXPECT_EQ(s.stopTimer("video"), 0); // stopped timers are forgotten
    EXPECT_TRUE(log.contains(plat::LogLevel::Warning, "no timer named \"video\""));
    s.startTimer("video");
    t.clock->advance(0.2);
    s.startTimer("video"); // starting again starts over
    t.clock->advance(0.3);
    // Only the 0.3 s since the second start count, not the 0.2 s before it.
    EXPECT_EQ(s.stopTimer("video"), 300);
}

TEST(AnalyticsService, StateDumpCarriesTheLogAndTheSettings) {
    SdkTestEngine t(remoteProfile(0.0, {{"show_ad", "0"}}));
    auto& s = t.engine.service<AnalyticsService>();
    s.initialize(settings());
    s.setCustomDimension01("level-a");
    s.addDesignEvent("homepage:enter");
    // One frame is enough for a delay of 0, as the settings land at its end. Without it the dump
    // would show them as not ready.
    t.frames(1);
    // The dump is requested from the engine's sections, not from the service, so this also covers
    // that the service adds its section under this key.
    Json dump = t.engine.service<plat::StateDumpSections>().dump(t.engine)["analytics"];
    EXPECT_EQ(dump["customDimension01"], "level-a");
    EXPECT_EQ(dump["remoteSettingsReady"], true);
    EXPECT_EQ(dump["remoteSettings"]["show_ad"], "0");
    EXPECT_EQ(ofCategory(dump["events"], "design").size(), 1u);
}

} // namespace
