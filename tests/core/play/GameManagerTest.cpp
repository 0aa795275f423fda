#include <gtest/gtest.h>

#include "app/GameSession.h"
#include "core/play/GameManager.h"
#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/RatePrompt.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempFolder.h"

namespace pipette {
namespace {

// Each start of the game on the same data folder counts one more and tells the review prompt;
// a count stored by an older version goes on from where it was.
TEST(GameManager, EveryAppStartAddsOneToTheStoredCountAndHandsItToTheRatePrompt) {
    test::TempFolder folder;
    AppOptions options;
    options.headless = true;
    options.render = RenderMode::None;
    options.dataDir = folder.file("data");
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        plat::LogCapture log;
        GameSession session(options);
        if (start == 3)
            session.beforeStart([](plat::Engine& e) { e.service<plat::KeyValueStore>().setInt("gameOpenCounter", 41); });
        ASSERT_TRUE(session.start());
        session.runFrame();
        const int expected = start == 3 ? 42 : start;
        EXPECT_EQ(session.engine().service<plat::KeyValueStore>().getInt(GameManager::OpenCounterKey), expected);
        auto* prompt = session.engine().findComponent<plat::RatePrompt>();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->AppStarts(), expected);
        EXPECT_EQ(log.count("rate prompt: the app has been opened " + std::to_string(expected) + " times"), 1);
    }
}

} // namespace
} // namespace pipette
