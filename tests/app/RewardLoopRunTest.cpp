#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/FileText.h"
#include "support/LevelRows.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

// The real binary, headless, playing through the whole reward loop after each level, compared
// with the rules of the economy from the outside: what the store holds, what the analytics log
// says each screen did, and what the bot saw the screens pay.
namespace {

using nlohmann::json;
using pipette::test::levelRowsA;
using pipette::test::runCommand;
using pipette::test::TempFolder;

std::string binaryRun(const std::string& data, const std::string& args) {
    return std::string(PIPETTE_BINARY) + " --headless --render none --data-dir '" + data + "' " + args;
}

json readJson(const std::string& file) { return json::parse(pipette::test::readFile(file), nullptr, false); }

std::vector<json> analyticsEvents(const std::string& data) {
    std::vector<json> events;
    std::istringstream in(pipette::test::readFile(data + "/analytics-events.jsonl"));
    for (std::string line; std::getline(in, line);)
        if (json e = json::parse(line, nullptr, false); e.is_object()) events.push_back(e);
    return events;
}

// Levels whose progression event has this path (the level is its last part).
std::vector<int> progressionLevels(const std::vector<json>& events, const std::string& a, const std::string& b,
                                   const char* status = "complete") {
    std::vector<int> levels;
    for (const json& e : events)
        if (e.value("category", "") == "progression" && e.value("status", "") == status && e["progression"].size() == 3 &&
            e["progression"][0] == a && e["progression"][1] == b)
            levels.push_back(std::stoi(e["progression"][2].get<std::string>()));
    return levels;
}

std::set<int> challengeRows() {
    std::ifstream in(std::string(PIPETTE_TEST_SOURCE_DIR) + "/../content/Table/LevelTable_LevelDatas_a.json");
    json table = json::parse(in, nullptr, false);
    std::set<int> rows;
    for (size_t i = 0; i < table["LevelDatas"].size(); ++i)
        if (table["LevelDatas"][i].value("Challenge", false)) rows.insert(static_cast<int>(i) + 1);
    return rows;
}

// Points gained on a level: the coin reward's and the bidding's bars use the same bands.
int pointsFor(int level) { return level < 6 ? 20 : level < 12 ? 17 : level < 19 ? 15 : 8; }

struct RunCase {
    const char* offers;
    unsigned seed;
    const char* profile; // empty: the default profile
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.offers << " seed " << c.seed << " " << c.profile; }

class RewardLoopRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(RewardLoopRun, ThirtyLevelsFromAnEmptyFolderPayWhatTheScreensShowed) {
    const RunCase& c = GetParam();
    TempFolder folder;
    const std::string data = folder.file("data"), dumpFile = folder.file("dump.json");
    std::string args = "--autoplay 30 --offers " + std::string(c.offers) + " --seed " + std::to_string(c.seed) +
                       " --dump-state '" + dumpFile + "'";
    if (*c.profile) args += std::string(" --sdk-profile '") + PIPETTE_DEFAULT_CONTENT + "/Sdk/" + c.profile + ".json'";
    const pipette::test::CommandResult run = runCommand(binaryRun(data, args));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const json dump = readJson(dumpFile);
    ASSERT_TRUE(dump.is_object());
    const json& store = dump["store"];
    const json& bot = dump["autoplay"];

    // Every level passed was solved, skipped by a video, or a challenge turned down.
    std::vector<int> solved;
    std::set<int> played;
    int skipped = 0;
    for (const json& r : bot["levels"]) {
        played.insert(r["level"].get<int>());
        if (r["solved"].get<bool>()) solved.push_back(r["level"]);
        if (r["skipped"].get<bool>()) ++skipped;
    }
    ASSERT_EQ(solved.size(), 30u);
    const int levelNum = store["LevelNum"];
    const std::set<int> challenges = challengeRows();
    int declined = 0;
    for (int level = 1; level < levelNum; ++level)
        if (!played.count(level)) {
            EXPECT_TRUE(challenges.count((level - 1) % levelRowsA() + 1)) << "level " << level << " was passed by without a reason";
            ++declined;
        }
    EXPECT_EQ(levelNum, 31 + declined + skipped);

    // The coins are exactly what the screens paid, as the bot saw them.
    int paid = 0;
    for (const json& p : bot["payments"]) paid += p["coins"].get<int>();
    EXPECT_EQ(bot["coinsPaid"], paid);
    EXPECT_EQ(store["Coins"], paid);

    // Each solved level reports its completion once.
    const std::vector<json> events = analyticsEvents(data);
    std::vector<int> completed = progressionLevels(events, "game", "level");
    EXPECT_EQ(completed, solved);

    // The points, replayed from the solved levels: the coin reward advances them and, when they
    // do not reach 100, the bidding's bar again; reaching 100 opens the frame scene and starts
    // over. Frames come one at a time, only through a granted video, never past 4.
    std::vector<int> frameVideos = progressionLevels(events, "skin_get", "video");
    std::vector<int> frameScenes = frameVideos;
    for (int level : progressionLevels(events, "skin_get", "no")) frameScenes.push_back(level);
    std::sort(frameScenes.begin(), frameScenes.end());
    int points = 0, frame = 1;
    std::vector<int> expectedScenes;
    for (int level : solved) {
        if (frame >= 4) continue; // the continue layout: no points
        for (int bar = 0; bar < 2; ++bar) {
            points = std::min(100, points + pointsFor(level));
            if (points < 100) continue;
            points = 0;
            expectedScenes.push_back(level);
            if (std::count(frameVideos.begin(), frameVideos.end(), level)) frame = std::min(4, frame + 1);
            break;
        }
    }
    EXPECT_EQ(frameScenes, expectedScenes);
    EXPECT_EQ(store["Points"], points);
    EXPECT_EQ(store["CurrentFrame"], frame);
    EXPECT_LE(store["CurrentFrame"].get<int>(), 4);
}

INSTANTIATE_TEST_SUITE_P(Policies, RewardLoopRun,
                         ::testing::Values(RunCase{"random", 5, ""}, RunCase{"decline", 6, ""},
                                           RunCase{"random", 7, "NoFill"}, RunCase{"accept", 8, ""}),
                         [](const auto& info) {
                             return std::string(info.param.offers) + (*info.param.profile ? info.param.profile : "") +
                                    std::to_string(info.param.seed);
                         });

// The frames at which the reference run is in the middle of something worth dying in: the
// success sequence, each reward screen's press, an ad on screen. Analytics events carry the
// run's real time, which headless is the frame count over 60.
std::vector<int> killFrames(const std::vector<json>& events) {
    std::set<int> frames;
    for (const json& e : events) {
        const int frame = static_cast<int>(e.value("realTime", 0.0) * 60.0 + 0.5);
        const std::string category = e.value("category", "");
        if (category == "progression" && e.value("status", "") == "complete" && e["progression"][0] == "game") {
            frames.insert(frame + 20);  // the camera moving in
            frames.insert(frame + 230); // the coin reward up
        } else if (category == "progression" && e.value("status", "") == "complete" && frame > 0) {
            frames.insert(frame + 1); // right after a reward screen's press
            frames.insert(frame + 70); // its coins flying
        } else if (category == "ad" && e.value("action", "") == "show" && e.value("adType", "") != "banner") {
            frames.insert(frame + 30); // an ad on screen
        }
    }
    // Spread over the run rather than all from its first levels.
    std::vector<int> all(frames.begin(), frames.end()), picked;
    const size_t want = 14;
    for (size_t i = 0; i < want && !all.empty(); ++i) picked.push_back(all[i * all.size() / want]);
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    return picked;
}

json storeAfterRestart(const std::string& data, const std::string& dumpFile) {
    const pipette::test::CommandResult run = runCommand(binaryRun(data, "--frames 1 --dump-state '" + dumpFile + "'"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return readJson(dumpFile)["store"];
}

// A phone may kill the game at any moment of the reward loop. Each write is durable as it is
// made, so the next start finds exactly what a clean stop at that frame would have left: the
// level advance kept, no coins lost, none paid twice, and the game goes on from there.
TEST(RewardLoopKill, AKillAtAnyMomentKeepsTheAdvanceAndPaysNothingTwice) {
    const std::string game = "--autoplay 8 --offers random --seed 11";
    TempFolder reference;
    ASSERT_EQ(runCommand(binaryRun(reference.file("data"), game)).exitCode, 0);
    const std::vector<int> frames = killFrames(analyticsEvents(reference.file("data")));
    ASSERT_GE(frames.size(), 10u);

    for (int frame : frames) {
        SCOPED_TRACE("killed at frame " + std::to_string(frame));
        TempFolder clean, killed;
        // Dying at the start of a frame leaves what the frames before it wrote.
        ASSERT_EQ(runCommand(binaryRun(clean.file("data"), game + " --frames " + std::to_string(frame - 1))).exitCode, 1)
            << "the bot has not finished by then";
        const pipette::test::CommandResult kill =
            runCommand(binaryRun(killed.file("data"), game + " --kill-at-frame " + std::to_string(frame)));
        ASSERT_EQ(kill.exitCode, 128 + 9) << "the run should have died of SIGKILL: " << kill.output;
        // Nor does the event log lose an event reported before the kill.
        std::vector<json> cleanEvents = analyticsEvents(clean.file("data")), killedEvents = analyticsEvents(killed.file("data"));
        for (std::vector<json>* events : {&cleanEvents, &killedEvents})
            for (json& e : *events) e.erase("session");
        EXPECT_EQ(killedEvents, cleanEvents);

        const json expected = storeAfterRestart(clean.file("data"), clean.file("dump.json"));
        const json found = storeAfterRestart(killed.file("data"), killed.file("dump.json"));
        for (const char* key : {"LevelNum", "Coins", "Points", "CurrentFrame", "Keys", "gameOpenCounter"})
            EXPECT_EQ(found[key], expected[key]) << key;

        // Playing on after the kill, the store gains exactly what the screens pay from then on.
        const std::string dumpFile = killed.file("on.json");
        const pipette::test::CommandResult on =
            runCommand(binaryRun(killed.file("data"), "--autoplay 2 --offers decline --seed 12 --dump-state '" + dumpFile + "'"));
        ASSERT_EQ(on.exitCode, 0) << on.output;
        const json after = readJson(dumpFile);
        EXPECT_EQ(after["store"]["Coins"].get<int>(), found["Coins"].get<int>() + after["autoplay"]["coinsPaid"].get<int>());
        EXPECT_EQ(after["autoplay"]["levels"][0]["level"], found["LevelNum"]) << "the game goes on where the store says";
    }
}

} // namespace
