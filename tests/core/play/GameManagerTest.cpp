#include <gtest/gtest.h>

#include <climits>

#include "app/GameSession.h"
#include "core/play/GameManager.h"
#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/RatePrompt.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempFolder.h"

namespace pipette {
namespace {

AppOptions openCounterOptions(const test::TempFolder& folder) {
    AppOptions options;
    options.headless = true;
    options.render = RenderMode::None;
    options.dataDir = folder.file("data");
    return options;
}

// Each start of the game on the same data folder counts one more and tells the review prompt;
// a count stored by an older version goes on from where it was.
TEST(GameManager, EveryAppStartAddsOneToTheStoredCountAndHandsItToTheRatePrompt) {
    test::TempFolder folder;
    const AppOptions options = openCounterOptions(folder);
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

// A count at the top of its type (a store written by another program) stays there, with a word in
// the log, instead of overflowing into a negative count.
TEST(GameManager, ACountAtTheTopOfItsRangeStaysThere) {
    test::TempFolder folder;
    const AppOptions options = openCounterOptions(folder);
    plat::LogCapture log;
    GameSession session(options);
    session.beforeStart([](plat::Engine& e) { e.service<plat::KeyValueStore>().setInt("gameOpenCounter", INT_MAX); });
    ASSERT_TRUE(session.start());
    session.runFrame();
    EXPECT_EQ(session.engine().service<plat::KeyValueStore>().getInt(GameManager::OpenCounterKey), INT_MAX);
    auto* prompt = session.engine().findComponent<plat::RatePrompt>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->AppStarts(), INT_MAX);
    EXPECT_TRUE(log.contains(plat::LogLevel::Warning, "gameOpenCounter is at the top of its range and stays there"));
}

} // namespace
} // namespace pipette
