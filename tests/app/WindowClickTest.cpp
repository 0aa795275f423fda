#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A real X server (Xvfb) and a real click (xdotool) on the game's window: the button in the middle
// of a small test scene hides its target, which the state dump written at exit shows.
class WindowClickTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("pipette-window-" + std::to_string(getpid()));
        fs::create_directories(dir);
        display = ":" + std::to_string(90 + getpid() % 50);
        xvfb = fork();
        if (xvfb == 0) {
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "600x900x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(xvfb, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
    void TearDown() override {
        if (xvfb > 0) {
            kill(xvfb, SIGTERM);
            waitpid(xvfb, nullptr, 0);
        }
        fs::remove_all(dir);
    }
    int sh(const std::string& cmd) {
        int status = std::system(("DISPLAY=" + display + " " + cmd).c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
    std::string display;
    pid_t xvfb = -1;
};

TEST_F(WindowClickTest, AClickOnTheWindowReachesTheButtonHandler) {
    std::string content = std::string(PIPETTE_TEST_SOURCE_DIR) + "/app/data/WindowClick";
    std::string dump = (dir / "state.json").string();
    std::string game = std::string("SDL_AUDIODRIVER=dummy ") + PIPETTE_BINARY + " --frames 600 --content " + content +
                       " --data-dir " + (dir / "data").string() + " --dump-state " + dump + " 2>/dev/null &";
    ASSERT_EQ(sh(game), 0);
    // Wait for the window, then click the middle of it as a person would.
    ASSERT_EQ(sh("xdotool search --sync --name Pipette >/dev/null"), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(sh("xdotool search --name Pipette windowactivate --sync mousemove --window %1 --sync 202 360 "
                 "mousedown 1 sleep 0.1 mouseup 1 >/dev/null 2>&1 || "
                 "xdotool search --name Pipette mousemove --window %1 202 360 click 1"),
              0);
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
