/*
 * Drives the cloud services SDK against profiles injected as a "firebase" section, stepping an
 * engine frame by frame so that delays become exact frame counts. The dependency check comes
 * first: until it has found the services available, remote config and events are refused, so most
 * tests go through availableCloud before they act. Fetched values then wait for activate() before
 * value() serves them, and accepted events land in the analytics log shared with the other
 * services. Log captures show which refusals were reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/DataFolder.h"
#include "platform/base/Log.h"
#include "platform/content/StateDump.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/CloudServicesSdk.h"
#include "support/FixedDateTime.h"
#include "support/SdkTestEngine.h"
#include "support/TempFolder.h"

namespace {
using plat::CloudDependencyStatus;
using plat::CloudFetchFailureReason;
using plat::CloudFetchStatus;
using plat::CloudOperation;
using plat::CloudServicesSdk;
using pipette::test::SdkTestEngine;
using Json = nlohmann::json;

// The doubled braces matter: nlohmann::json turns a list of pairs that start with a string into an
// object, here one with the single key "firebase".
Json cloudSection(Json section) { return {{"firebase", std::move(section)}}; }

// The services after a dependency check that found them available.
CloudServicesSdk& availableCloud(SdkTestEngine& t) {
    auto& sdk = t.engine.service<CloudServicesSdk>();
    sdk.checkAndFixDependencies();
    // The wait is bounded at 60 frames, enough for the built-in delay of 18; a profile with a
    // longer delay would fail the expectation below instead of hanging the test.
    for (int i = 0; i < 60 && !sdk.isAvailable(); ++i) t.frames(1);
    EXPECT_TRUE(sdk.isAvailable());
    return sdk;
}

// Firebase events of the shared analytics log, by name.
std::vector<std::string> cloudEventNames(SdkTestEngine& t) {
    std::vector<std::string> out;
    // The default given to value() lets entries without a "service" key be passed over instead of
    // throwing.
    for (const Json& e : t.engine.service<plat::AnalyticsService>().events())
        if (e.value("service", "") == "firebase") out.push_back(e["name"]);
    return out;
}

TEST(CloudServicesSdk, TheDependencyCheckAnswersItsProfileOnTheMainThreadAfterItsDelay) {
    struct CheckCase {
        Json section;
        CloudDependencyStatus status;
        int frames; // until the answer
    };
    // Delays turn into frames at 60 per second: 0.3 s gives 18 and 0.5 s gives 30. A delay of zero
    // still costs one frame, because answers come only at the end of a frame. "Broken" is no known
    // status name and falls back to Available.
    const CheckCase cases[] = {
        {Json::object(), CloudDependencyStatus::Available, 18}, // built in: 0.3 s
        {{{"dependencyStatus", "UnavailableMissing"}, {"dependencySeconds", 0.5}}, CloudDependencyStatus::UnavailableMissing, 30},
        {{{"dependencyStatus", "Broken"}, {"dependencySeconds", 0}}, CloudDependencyStatus::Available, 1},
    };
    for (const CheckCase& c : cases) {
        SdkTestEngine t(cloudSection(c.section));
        auto& sdk = t.engine.service<CloudServicesSdk>();
        CloudOperation check = sdk.checkAndFixDependencies();
        int answers = 0;
        // The expectations in here run only if the continuation does, which is why the answers
        // counter is checked outside as well.
        check.continueOnMainThread([&](const CloudOperation& op) {
            ++answers;
            EXPECT_EQ(op.dependencyStatus(), c.status);
            EXPECT_EQ(t.engine.time().frameCount(), c.frames) << c.section;
        });
        EXPECT_EQ(answers, 0); // never inside the call
        // Stops one frame short of the answer. With frames at 1 this advances nothing, and the
        // operation must still be pending.
        t.frames(c.frames - 1);
        EXPECT_TRUE(check.isPending()) << c.section;
        t.frames(1);
        EXPECT_EQ(answers, 1) << c.section;
        EXPECT_TRUE(check.isCompleted());
        EXPECT_EQ(sdk.isAvailable(), c.status == CloudDependencyStatus::Available);

        // A continuation added after the answer still waits for the end of a frame.
        check.continueOnMainThread([&](const CloudOperation&) { ++answers; });
        EXPECT_EQ(answers, 1);
        t.frames(1);
        EXPECT_EQ(answers, 2);
    }
}

TEST(CloudServicesSdk, UnavailableServicesRefuseRemoteConfigAndEvents) {
    SdkTestEngine t(cloudSection({{"dependencyStatus", "UnavailableDisabled"}, {"dependencySeconds", 0}}));
    auto& sdk = t.engine.service<CloudServicesSdk>();
    t.engine.service<plat::AnalyticsService>().initialize({});
    sdk.checkAndFixDependencies();
    t.frames(1);
    // Capturing starts after the check has been answered, so the count at the end covers just the
    // calls below.
    plat::LogCapture log;
    sdk.remoteConfig().setDefaults({{"k", "v"}});
    // The default set on the line above was not kept, so even a known key reads as empty.
    EXPECT_EQ(sdk.remoteConfig().value("k"), "");
    CloudOperation fetch = sdk.remoteConfig().fetch(0);
    sdk.logEvent("level_up");
    t.frames(1);
    EXPECT_TRUE(fetch.isFaulted());
    // A refused fetch faults its operation but does not count as a fetch, unlike one that starts
    // and then fails.
    EXPECT_EQ(sdk.remoteConfig().fetchCount(), 0);
    EXPECT_TRUE(cloudEventNames(t).empty());
    // Four calls were made since the capture began, yet the line is expected three times, so one
    // of them stays silent.
    EXPECT_EQ(log.count("has not found the services available"), 3);
}

TEST(CloudServicesSdk, AFetchSettlesItsInfoAsTheProfileSaysAndValuesChangeOnlyAtActivation) {
    struct FetchCase {
        const char* outcome;
        CloudOperation::State state;
        CloudFetchStatus status;
        CloudFetchFailureReason reason;
    };
    using State = CloudOperation::State;
    const FetchCase cases[] = {
        {"success", State::Completed, CloudFetchStatus::Success, CloudFetchFailureReason::None},
        {"error", State::Faulted, CloudFetchStatus::Failure, CloudFetchFailureReason::Error},
        {"throttled", State::Faulted, CloudFetchStatus::Failure, CloudFetchFailureReason::Throttled},
        {"invalid", State::Faulted, CloudFetchStatus::Failure, CloudFetchFailureReason::Invalid},
        {"canceled", State::Canceled, CloudFetchStatus::Pending, CloudFetchFailureReason::None},
    };
    for (const FetchCase& c : cases) {
        // The values cover three shapes: an object, a plain string, and an object holding the byte
        // 0xff, which is not valid UTF-8 and which nlohmann::json by default refuses to serialise
        // by throwing.
        SdkTestEngine t(cloudSection(
            {{"dependencySeconds", 0},
             {"remoteConfig",
              {{"fetchSeconds", 5},
               {"fetchOutcome", c.outcome},
               {"throttleSeconds", 90},
               {"values", {{"doc", {{"default", "u"}}}, {"plain", "a2,a1"}, {"odd", {{"x", "\xff"}}}}}}}}));
        // The clock stands still, so the end of throttling can be checked exactly: 07:08:09 plus
        // 90 s is 07:09:39, untouched by the five seconds the fetch takes.
        t.engine.time().setDateTime(std::make_shared<pipette::test::FixedDateTime>(plat::LocalDateTime{2026, 5, 6, 7, 8, 9, 0}));
        auto& config = availableCloud(t).remoteConfig();
        config.setDefaults({{"doc", "built-in"}, {"other", "x"}});
        // Making the services available has already used up some frames, so the answer is measured
        // from here: 5 s at 60 frames per second is 300 frames later.
        const int asked = t.engine.time().frameCount();
        CloudOperation fetch = config.fetch(0);
        int frameAnswered = -1;
        fetch.continueOnMainThread([&](const CloudOperation&) { frameAnswered = t.engine.time().frameCount(); });
        t.runSeconds(5);
        EXPECT_EQ(frameAnswered, asked + 300) << c.outcome; // late, but still at the end of a frame
        EXPECT_EQ(fetch.state(), c.state) << c.outcome;
        EXPECT_EQ(config.info().lastFetchStatus, c.status) << c.outcome;
        EXPECT_EQ(config.info().lastFetchFailureReason, c.reason) << c.outcome;
        EXPECT_EQ(config.value("doc"), "built-in") << "not before activation";
        // Only a successful fetch leaves something to activate. The canceled case keeps its status
        // at Pending, so activate() returns false there too.
        const bool fetched = c.status == CloudFetchStatus::Success;
        EXPECT_EQ(config.activate(), fetched) << c.outcome;
        // An object value is served as compact JSON text, while a string such as "a2,a1" comes
        // back without added quotes. When nothing was activated, the default remains, or an empty
        // string for a key that has none.
        EXPECT_EQ(config.value("doc"), fetched ? R"({"default":"u"})" : "built-in") << c.outcome;
        EXPECT_EQ(config.value("plain"), fetched ? "a2,a1" : "") << c.outcome;
        // "other" exists only among the defaults, so activating fetched values must add to them
        // and not replace the whole set.
        EXPECT_EQ(config.value("other"), "x");
        // The bad byte comes out as EF BF BD, the UTF-8 form of the replacement character U+FFFD.
        EXPECT_EQ(config.value("odd"), fetched ? "{\"x\":\"\xef\xbf\xbd\"}" : ""); // served, never thrown
        EXPECT_EQ(config.fetchCount(), 1);
        EXPECT_EQ(config.lastCacheExpiration(), 0.0);
        const Json dump = t.engine.service<plat::StateDumpSections>().dump(t.engine)["firebase"];
        EXPECT_EQ(dump["dependencyStatus"], "Available");
        EXPECT_EQ(dump["remoteConfig"]["values"]["doc"], config.value("doc"));
        if (c.reason == CloudFetchFailureReason::Throttled) {
            EXPECT_EQ(config.info().throttledEndTime.toEpochMillis(),
                      (plat::LocalDateTime{2026, 5, 6, 7, 9, 39, 0}.toEpochMillis()));
        }
    }
}

TEST(CloudServicesSdk, EventNamesAreCheckedAsTheVendorChecksThem) {
    struct NameCase {
        std::string name;
        bool accepted;
    };
    // The cases sit on the edges of the rules: 40 characters pass and 41 do not, the first
    // character must be a letter, and the reserved prefix is "ga_" with its underscore, so
    // "gax_ok" passes. The accented letter fails because it is not ASCII.
    const NameCase cases[] = {
        {"remote_ad_config", true},
        {"a", true},
        {"Ad2_x", true},
        {std::string(40, 'e'), true},
        {"gax_ok", true},
        // The names the remote ad configuration sends: spaces and brackets are refused.
        {"[qz]init ads", false},
        {"remote ad config", false},
        {"local ad config", false},
        {"", false},
        {std::string(41, 'e'), false},
        {"1st", false},
        {"_x", false},
        {"ads:config", false},
        {"caf\xc3\xa9", false},
        {"firebase_open", false},
        {"google_x", false},
        {"ga_x", false},
    };
    SdkTestEngine t;
    auto& sdk = availableCloud(t);
    std::vector<std::string> expected;
    for (const NameCase& c : cases) {
        EXPECT_EQ(CloudServicesSdk::eventNameProblem(c.name).empty(), c.accepted) << c.name;
        // A fresh capture for each name keeps an earlier refusal from satisfying the check for
        // this one.
        plat::LogCapture log;
        sdk.logEvent(c.name);
        EXPECT_EQ(log.contains(plat::LogLevel::Error, "[firebase] event \"" + c.name + "\" refused"), !c.accepted) << c.name;
        if (c.accepted) expected.push_back(c.name);
    }
    EXPECT_EQ(cloudEventNames(t), expected);
    // The same refused name again: still refused, without a second error line.
    plat::LogCapture again;
    // This relies on the loop above having already sent the name once and logged its error.
    sdk.logEvent("remote ad config");
    EXPECT_FALSE(again.contains(plat::LogLevel::Error, "refused"));
    EXPECT_EQ(cloudEventNames(t), expected);
}

TEST(CloudServicesSdk, EventsShareTheAnalyticsLogEvenWhenSentBeforeItsFileOpens) {
    pipette::test::TempFolder dir;
    SdkTestEngine t;
    // Must come before initialize(), since the event file is expected inside this folder at the
    // end of the test.
    t.engine.service<plat::DataFolder>().set(dir.path());
    auto& sdk = availableCloud(t);
    sdk.logEvent("early_event");
    auto& analytics = t.engine.service<plat::AnalyticsService>();
    analytics.initialize({});
    analytics.addDesignEvent("later:design");
    sdk.logEvent("late_event");
    Json events = analytics.events();
    // The four are the early event, the session start that initialize() adds by itself, the design
    // event and the late event. The early one has no session because none had begun when it was
    // sent.
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0]["name"], "early_event");
    EXPECT_EQ(events[0]["service"], "firebase");
    EXPECT_FALSE(events[0].contains("session"));
    EXPECT_EQ(events[1]["category"], "session_start");
    EXPECT_EQ(events[2]["service"], "gameanalytics");
    EXPECT_EQ(events[3]["name"], "late_event");
    EXPECT_LT(events[0]["seq"].get<int>(), events[3]["seq"].get<int>());
    EXPECT_EQ(analytics.eventLog().file(), dir.file(plat::AnalyticsEventLog::kFileName));
}

} // namespace
