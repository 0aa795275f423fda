#include <gtest/gtest.h>

#include <sched.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/render/Display.h"
#include "platform/render/gl/RasterThreads.h"

using namespace plat;

namespace {

// Runs each case on the first `processors` processors of the test's own set, with the
// environment as the case gives it, and puts both back afterwards.
struct RasterThreadsTest : ::testing::Test {
    cpu_set_t original{};
    std::optional<std::string> savedCount;

    void SetUp() override {
        sched_getaffinity(0, sizeof original, &original);
        if (const char* v = std::getenv("LP_NUM_THREADS")) savedCount = v;
    }
    void TearDown() override {
        sched_setaffinity(0, sizeof original, &original);
        if (savedCount)
            setenv("LP_NUM_THREADS", savedCount->c_str(), 1);
        else
            unsetenv("LP_NUM_THREADS");
    }

    // False when the machine has fewer processors than the case needs.
    bool runOn(int processors) {
        cpu_set_t set;
        CPU_ZERO(&set);
        int taken = 0;
        for (int cpu = 0; cpu < CPU_SETSIZE && taken < processors; ++cpu)
            if (CPU_ISSET(cpu, &original)) {
                CPU_SET(cpu, &set);
                ++taken;
            }
        return taken == processors && sched_setaffinity(0, sizeof set, &set) == 0;
    }

    static std::string count() {
        const char* v = std::getenv("LP_NUM_THREADS");
        return v ? v : "";
    }
};

int rasteriserThreadsRunning() {
    int n = 0;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        n += name.rfind("llvmpipe-", 0) == 0;
    }
    return n;
}

TEST_F(RasterThreadsTest, LeavesOneProcessorToTheGameAboveTwoAndKeepsACountThePlayerSet) {
    struct Case {
        int processors;
        const char* preset; // null: LP_NUM_THREADS unset
        const char* expected; // "": left unset
    } cases[] = {
        {1, nullptr, ""}, {2, nullptr, ""}, {3, nullptr, "2"}, {4, nullptr, "3"}, {4, "7", "7"}, {4, "", "3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.processors) + " processors, preset " + (c.preset ? c.preset : "none"));
        if (!runOn(c.processors)) continue; // a smaller machine runs the cases it can
        if (c.preset)
            setenv("LP_NUM_THREADS", c.preset, 1);
        else
            unsetenv("LP_NUM_THREADS");
        EXPECT_EQ(RasterThreads::processors(), c.processors);
        RasterThreads::leaveOneToTheGame();
        EXPECT_EQ(count(), c.expected);
    }
}

// The count must be in place before the driver starts, or it has no effect at all.
TEST_F(RasterThreadsTest, TheDriverDrawsWithTheThreadsLeftToIt) {
    if (!runOn(3)) GTEST_SKIP() << "needs three processors";
    unsetenv("LP_NUM_THREADS");
    DisplayOptions o;
    o.offscreen = true;
    o.width = 8;
    o.height = 8;
    auto display = Display::open(o);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(count(), "2");
    EXPECT_EQ(rasteriserThreadsRunning(), 2);
}

} // namespace
