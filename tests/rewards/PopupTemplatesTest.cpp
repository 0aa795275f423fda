#include <gtest/gtest.h>

#include <filesystem>

#include "framework/ui/UIManager.h"
#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

// A reference in a hand-written screen template that misses its object leaves a field empty
// and only says so in the log; every pop-up template must come up without an error line.
TEST(PopupTemplates, EveryScreenTemplateResolvesAllItsReferences) {
    test::ScreensWorld world;
    ASSERT_TRUE(world.settle());
    const auto dir = std::filesystem::path(world.engine().service<plat::Resources>().root()) / "UI";
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        const std::string path = "UI/" + entry.path().stem().string();
        SCOPED_TRACE(path);
        plat::LogCapture log;
        plat::SceneObject* placed = world.place(path, *world.ui().Top);
        ASSERT_NE(placed, nullptr);
        // A screen may close itself in its first frame (a test ad with no ad to show does).
        plat::Handle<plat::SceneObject> screen = placed->handle();
        world.frames(1);
        for (const auto& line : log.lines()) EXPECT_NE(line.level, plat::LogLevel::Error) << line.text;
        if (screen) world.engine().destroy(screen.get());
        world.frames(1);
        ++checked;
    }
    EXPECT_GE(checked, 5);
}

} // namespace
} // namespace pipette
