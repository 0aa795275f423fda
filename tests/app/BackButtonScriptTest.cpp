#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/ContentWithScenes.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"
#include "support/XServer.h"

namespace pipette {
namespace {

// After start-up nothing of the shipped game shows the hall again, so the main scene of this
// test binds the brush button to the screen manager's ShowHallUI instead of the shop, as
// content may bind any button: a tap on it brings the hall up in the real binary.
nlohmann::json MainSceneWithHallButton() {
    std::ifstream in(std::string(PIPETTE_DEFAULT_CONTENT) + "/Scenes/Main.json");
    nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
    int rebound = 0;
    auto rebind = [&rebound](auto& self, nlohmann::json& node) -> void {
        if (node.is_object() && node.value("method", "") == "OnClickSkin") {
            node = {{"target", {{"ref", "UIRoot"}}}, {"method", "ShowHallUI"}, {"component", "UIManager"}};
            ++rebound;
            return;
        }
        if (node.is_structured())
            for (auto& child : node) self(self, child);
    };
    rebind(rebind, scene["objects"]);
    EXPECT_EQ(rebound, 1) << "the brush button's handler was not found";
    return scene["objects"];
}

// Back during play pauses (60), back again resumes (90), the brush button brings the hall up
// (120) and back on the hall leaves the game (150), long before --frames runs out.
constexpr const char* kBackScript = "60 back\n90 back\n120 tap UIRoot/GameScreen/BottomBar/BtnSkin\n150 back\n";
// Straight to the hall and out again, for a run that renders (a frame drawn offscreen is slow).
constexpr const char* kQuickLeaveScript = "5 tap UIRoot/GameScreen/BottomBar/BtnSkin\n10 back\n";
constexpr int kFrames = 600;

struct BackRun {
    int exitCode = -1;
    std::string output;
    nlohmann::json state;
};

class BackButtonScriptTest : public ::testing::Test {
protected:
    void SetUp() override { content.addScene("Main", MainSceneWithHallButton()); }

    // `how` says where the game runs ("--headless --render none", a screenshot to take, or a
    // window on an X display).
    BackRun run(const char* lines, int frames, const std::string& how, const std::string& env = "") {
        const std::string script = folder.write("back.txt", lines);
        const std::string dump = folder.file("state-" + std::to_string(frames) + ".json");
        const test::CommandResult r = test::runCommand(
            env + " SDL_AUDIODRIVER=dummy timeout 120 '" + PIPETTE_BINARY + "' " + how + " --seed 3 --frames " +
            std::to_string(frames) + " --script '" + script + "' --content '" + content.path() + "' --data-dir '" +
            folder.file("data") + "' --dump-state '" + dump + "'");
        BackRun out{r.exitCode, r.output, nullptr};
        std::ifstream in(dump);
        out.state = nlohmann::json::parse(in, nullptr, false);
        return out;
    }
    static const nlohmann::json* object(const nlohmann::json& state, const std::string& path) {
        for (const auto& o : state["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }

    test::TempFolder folder;
    test::ContentWithScenes content;
};

TEST_F(BackButtonScriptTest, BackPausesResumesAndOnTheHallEndsTheRunEarlyWithItsDump) {
    const BackRun paused = run(kBackScript, 75, "--headless --render none");
    ASSERT_EQ(paused.exitCode, 0) << paused.output;
    ASSERT_TRUE(paused.state.is_object());
    EXPECT_NE(object(paused.state, "UIRoot/Popup/PausedScreen"), nullptr) << "the first press paused the level";

    const BackRun left = run(kBackScript, kFrames, "--headless --render none");
    ASSERT_EQ(left.exitCode, 0) << left.output;
    EXPECT_NE(left.output.find("the player left at frame "), std::string::npos) << left.output;
    EXPECT_EQ(left.output.find("nothing on screen takes it"), std::string::npos) << "every press had a taker";
    ASSERT_TRUE(left.state.is_object()) << "the dump is written on the way out";
    const int frame = left.state["frame"].get<int>();
    EXPECT_GE(frame, 150);
    EXPECT_LT(frame, 160) << "the run ended with the press, not at --frames";
    // The tap reached the brush button, which a pause screen still up would have taken.
    const nlohmann::json* hall = object(left.state, "UIRoot/MainScreen");
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->at("active"), true);
    EXPECT_EQ(object(left.state, "UIRoot/Popup/PausedScreen"), nullptr);
    EXPECT_EQ(left.state["store"]["LevelNum"], 1) << "the store is there as the player left it";
}

TEST_F(BackButtonScriptTest, AScreenshotAskedForALaterFrameIsTakenOfTheFrameThePlayerLeftOn) {
    const std::string shot = folder.file("left.png");
    const BackRun left = run(kQuickLeaveScript, kFrames, "--headless --render offscreen --screenshot '" + shot + "'");
    ASSERT_EQ(left.exitCode, 0) << left.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
    ASSERT_TRUE(left.state.is_object());
    EXPECT_LT(left.state["frame"].get<int>(), 20);
}

// The window's loop ends on the request as it does when the window is closed.
TEST_F(BackButtonScriptTest, InAWindowBackOnTheHallClosesTheGame) {
    test::XServer x;
    ASSERT_TRUE(x.started()) << "no Xvfb";
    const BackRun left = run(kBackScript, kFrames, "", "DISPLAY=" + x.display());
    ASSERT_EQ(left.exitCode, 0) << left.output;
    EXPECT_NE(left.output.find("quit requested: "), std::string::npos) << left.output;
    ASSERT_TRUE(left.state.is_object());
    EXPECT_LT(left.state["frame"].get<int>(), 160);
    const nlohmann::json* hall = object(left.state, "UIRoot/MainScreen");
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->at("active"), true);
}

} // namespace
} // namespace pipette
