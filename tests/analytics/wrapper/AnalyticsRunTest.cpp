#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/AnalyticsEventLog.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/store/KeyValueStore.h"
#include "support/FixedDateTime.h"
#include "support/GAWrapperTestEngine.h"
#include "support/SdkTestEngine.h"
#include "support/TempFolder.h"

namespace {
using Json = nlohmann::json;

// The event log as a developer reads it: the file in the data folder, one JSON object a line.
std::vector<Json> readLog(const std::string& file) {
    std::vector<Json> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(Json::parse(line));
    return out;
}

// The mediator's start-up reads its five order strings (banner, interstitial and the three
// rewarded placements with orders of their own), and each read reports to the log which kind of
// document answered. Those reports are taken out of `events`, in order, as their ids.
std::vector<std::string> takeAdConfigReports(std::vector<Json>& events) {
    std::vector<std::string> reports;
    std::vector<Json> rest;
    for (Json& e : events) {
        const bool report = e["category"] == "design" && e["eventId"].get<std::string>().rfind("ads:config:", 0) == 0;
        if (report)
            reports.push_back(e["eventId"]);
        else
            rest.push_back(std::move(e));
    }
    events = std::move(rest);
    return reports;
}

const std::vector<std::string> kStartUpAdConfigReports = {"ads:config:local:Banner", "ads:config:local:Interstitial",
                                                          "ads:config:local:Challenge", "ads:config:local:Gift",
                                                          "ads:config:local:Frame", "ads:config:local:SkinReward"};

// The game's own events among `events`: everything but the ad networks' start-up and ad events,
// which come and go with the networks' latencies.
std::vector<Json> gameOwnEvents(const Json& events) {
    std::vector<Json> out;
    for (const Json& e : events)
        if (e["category"] != "ad") out.push_back(e);
    return out;
}

struct RunResult {
    std::string session;
    std::string dimension01, dimension02;
};

// One headless run on `dataDir`: the wrapper starts with the main scene, and the play
// controller's start reports the current level and the entry.
RunResult run(const std::string& dataDir, int drawMillisecond) {
    pipette::AppOptions options;
    options.headless = true;
    options.dataDir = dataDir;
    pipette::GameSession session(options);
    plat::Engine& e = session.engine();
    e.time().setDateTime(std::make_shared<pipette::test::FixedDateTime>(
        plat::LocalDateTime{2026, 2, 3, 4, 5, 6, drawMillisecond}));
    EXPECT_TRUE(session.start());
    for (int i = 0; i < 120; ++i) session.runFrame();
    auto& s = e.service<plat::AnalyticsService>();
    return {s.sessionId(), s.customDimension01(), s.customDimension02()};
}

TEST(AnalyticsRun, TwoRunsOnOneDataFolderLogTheirEventsAndKeepTheGroups) {
    pipette::test::TempFolder dir;
    int msA = 0, msB = 0;
    while (!pipette::test::drawsGroupA(msA)) ++msA;
    while (pipette::test::drawsGroupA(msB)) ++msB;

    RunResult first = run(dir.path(), msA);
    EXPECT_EQ(first.dimension01, "level-a");
    EXPECT_EQ(first.dimension02, "reward-a");
    // The second launch would draw B; the stored groups must win.
    RunResult second = run(dir.path(), msB);
    EXPECT_EQ(second.dimension01, first.dimension01);
    EXPECT_EQ(second.dimension02, first.dimension02);
    EXPECT_NE(second.session, first.session);

    std::vector<Json> log = readLog(dir.file(plat::AnalyticsEventLog::kFileName));
    for (const RunResult* r : {&first, &second}) {
        Json session = Json::array();
        for (const Json& e : log)
            if (e["session"] == r->session) session.push_back(e);
        // Every event after the session start carries the groups, the networks' ones included.
        for (size_t i = 1; i < session.size(); ++i)
            EXPECT_EQ(session[i]["dimensions"], (Json{{"custom01", "level-a"}, {"custom02", "reward-a"}}))
                << session[i].dump();
        std::vector<Json> mine = gameOwnEvents(session);
        EXPECT_EQ(takeAdConfigReports(mine), kStartUpAdConfigReports);
        ASSERT_EQ(mine.size(), 3u);
        EXPECT_EQ(mine[0]["category"], "session_start");
        EXPECT_EQ(mine[1]["category"], "progression");
        EXPECT_EQ(mine[1]["status"], "start");
        EXPECT_EQ(mine[1]["progression"], (Json{"game", "level", "1"}));
        EXPECT_EQ(mine[2]["category"], "design");
        EXPECT_EQ(mine[2]["eventId"], "homepage:enter");
    }
}

TEST(AnalyticsRun, TheStateDumpCarriesTheAnalyticsLog) {
    pipette::test::TempFolder dir;
    pipette::AppOptions options;
    options.headless = true;
    options.dataDir = dir.path();
    pipette::GameSession session(options);
    ASSERT_TRUE(session.start());
    session.runFrame();
    ASSERT_TRUE(session.writeStateDump(dir.file("state.json")));
    std::ifstream in(dir.file("state.json"));
    Json dump = Json::parse(in);
    const Json& analytics = dump["analytics"];
    EXPECT_EQ(analytics["file"], dir.file(plat::AnalyticsEventLog::kFileName));
    std::vector<Json> game = gameOwnEvents(analytics["events"]);
    EXPECT_EQ(takeAdConfigReports(game), kStartUpAdConfigReports);
    ASSERT_EQ(game.size(), 3u);
    EXPECT_EQ(game[0]["category"], "session_start");
    EXPECT_EQ(game[2]["eventId"], "homepage:enter");
}

} // namespace
