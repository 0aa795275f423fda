#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

// The game binary as a player's taps drive it: the settings pop-up is opened from the game
// screen, sound and vibration are switched and the pop-up is closed; the state dump then holds
// the stored settings and the analytics events.
TEST(SettingsScript, TapsThroughTheSettingsPopupAndTheDumpShowsWhatChanged) {
    pipette::test::TempFolder folder;
    const std::string script = std::string(PIPETTE_TEST_SOURCE_DIR) + "/rewards/scripts/settings-popup.txt";
    const std::string dump = folder.file("state.json");
    const std::string command = std::string("SDL_AUDIODRIVER=dummy '") + PIPETTE_BINARY +
                                "' --headless --render none --script '" + script + "' --dump-state '" + dump +
                                "' --data-dir '" + folder.file("data") + "'";
    const pipette::test::CommandResult run = pipette::test::runCommand(command);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::ifstream in(dump);
    const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(state.is_object());
    // A fresh install starts silent and vibrating; one tap on each row turned both around.
    EXPECT_EQ(state["store"]["SoundEnable"], 1);
    EXPECT_EQ(state["store"]["VibratorEnable"], 0);

    std::vector<std::string> design;
    for (const auto& e : state["analytics"]["events"])
        if (e.value("category", "") == "design") design.push_back(e.value("eventId", ""));
    EXPECT_EQ(std::count(design.begin(), design.end(), "homepage:set:sound"), 1);
    EXPECT_EQ(std::count(design.begin(), design.end(), "homepage:set:vibrate"), 1);

    // The pop-up is gone, and game time stood still while it was open (frames 11 to 70 of 73).
    for (const auto& o : state["objects"]) EXPECT_EQ(o["path"].get<std::string>().find("SettingScreen"), std::string::npos);
    EXPECT_LT(state["time"].get<double>(), 0.3);
    EXPECT_GT(state["frame"].get<int>(), 70);
}

} // namespace
