#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "support/RunCommand.h"
#include "support/TempFolder.h"
#include "support/XServer.h"

namespace {

namespace fs = std::filesystem;

// A real X server (Xvfb) and a real click (xdotool) on the game's window: the button in the middle
// of a small test scene hides its target, which the state dump written at exit shows.
class WindowClickTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(x.started()) << "no Xvfb"; }
    int sh(const std::string& cmd) { return pipette::test::runCommand("DISPLAY=" + x.display() + " " + cmd).exitCode; }

    pipette::test::XServer x;
    pipette::test::TempFolder folder;
    fs::path dir = folder.path();
};

TEST_F(WindowClickTest, AClickOnTheWindowReachesTheButtonHandler) {
    // The game's own content with the test's scene in place of the main one.
    fs::path content = dir / "content";
    fs::create_directories(content);
    for (const auto& entry : fs::directory_iterator(PIPETTE_DEFAULT_CONTENT))
        if (entry.path().filename() != "Scenes") fs::create_directory_symlink(entry.path(), content / entry.path().filename());
    fs::create_directory_symlink(std::string(PIPETTE_TEST_SOURCE_DIR) + "/app/data/WindowClick/Scenes", content / "Scenes");

    std::string dump = (dir / "state.json").string();
    std::string game = std::string("SDL_AUDIODRIVER=dummy ") + PIPETTE_BINARY + " --frames 900 --content " +
                       content.string() + " --data-dir " + (dir / "data").string() + " --dump-state " + dump +
                       " >/dev/null 2>&1 &";
    ASSERT_EQ(sh(game), 0);
    // Wait for the window, then press and release in its middle as a person would. The window
    // shows before the scene's first frames are done, which on a loaded machine (sanitizers, two
    // cores) can take seconds, so the person clicks again if nothing happened; the button only
    // hides its target, so a second click changes nothing once the first has landed.
    ASSERT_EQ(sh("timeout 20 xdotool search --sync --name Pipette >/dev/null"), 0);
    const std::string click = "xdotool search --name Pipette mousemove --window %1 202 360 mousedown 1 sleep 0.2 mouseup 1";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(sh(click), 0);
    for (int again = 0; again < 3; ++again) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
        if (fs::exists(dump)) break;
        sh(click + " >/dev/null 2>&1"); // the game may have ended meanwhile
    }
    for (int i = 0; i < 200 && !fs::exists(dump); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    std::ifstream in(dump);
    ASSERT_TRUE(in) << "the game wrote no state dump";
    nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(state.is_discarded());
    bool found = false;
    for (auto& o : state["objects"])
        if (o["path"] == "Target") {
            found = true;
            EXPECT_FALSE(o["active"].get<bool>()) << "the click did not reach the button";
        }
    EXPECT_TRUE(found);
}

} // namespace
