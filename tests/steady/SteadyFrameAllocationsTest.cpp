#include <gtest/gtest.h>

#include <string>

#include "framework/ui/UIManager.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/MainThreadQueue.h"
#include "platform/runtime/RoutineScheduler.h"
#include "support/AllocationCounter.h"
#include "support/SteadyPlay.h"

namespace pipette {
namespace {

constexpr glm::ivec2 kSmallPhone{360, 780};

// A steady frame has nothing due in it. Frames in which an outside event (an ad loading, a
// banner refreshing) reached the game through the main-thread queue, or a routine took a step
// (the ad networks' start-up retrying a request), are counted apart: what those allocate is theirs.
struct SteadyCount {
    int steadyFrames = 0;
    int eventFrames = 0;
    std::string allocating; // "frame N: count;" for each steady frame that allocated
};

SteadyCount countFrames(test::SteadyPlay& game, int frames) {
    SteadyCount out;
    plat::MainThreadQueue& queue = game.session->engine().mainQueue();
    plat::RoutineScheduler& routines = game.session->engine().routines();
    for (int i = 0; i < frames; ++i) {
        size_t ran = queue.ran();
        uint64_t steps = routines.steps();
        long long allocations = 0;
        {
            test::AllocationCounter counter;
            game.frames(1);
            allocations = counter.allocations();
        }
        if (queue.ran() != ran || routines.steps() != steps) {
            ++out.eventFrames;
            continue;
        }
        ++out.steadyFrames;
        if (allocations) out.allocating += " frame " + std::to_string(i) + ": " + std::to_string(allocations) + ";";
    }
    return out;
}

void expectNoAllocation(test::SteadyPlay& game, int frames) {
    SteadyCount c = countFrames(game, frames);
    EXPECT_EQ(c.allocating, "");
    EXPECT_GE(c.steadyFrames, frames * 3 / 4) << c.eventFrames << " frames had outside events";
}

TEST(SteadyFrameAllocations, IdlePlayLogicOnly) {
    test::SteadyPlay game(5, false);
    ASSERT_TRUE(game.ready);
    expectNoAllocation(game, 3600);
}

TEST(SteadyFrameAllocations, IdlePlayRendered) {
    test::SteadyPlay game(5, true, kSmallPhone);
    ASSERT_TRUE(game.ready);
    expectNoAllocation(game, 240);
}

TEST(SteadyFrameAllocations, SettingsScreenRendered) {
    test::SteadyPlay game(5, true, kSmallPhone);
    ASSERT_TRUE(game.ready);
    UIManager::Instance->ShowSettingScreen();
    game.frames(120);
    expectNoAllocation(game, 240);
}

} // namespace
} // namespace pipette
