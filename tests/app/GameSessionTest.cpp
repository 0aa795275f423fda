#include "app/GameSession.h"

#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempFolder.h"

namespace pipette {
namespace {

// Every persisted value the start reads is written back; those writes reach the file in one
// transaction when the first frame ends, or when a session that never ran a frame ends.
struct SessionStartWrites : ::testing::Test {
    test::TempFolder folder;
    AppOptions options;
    void SetUp() override {
        plat::Log::setQuiet(true);
        options.headless = true;
        options.render = RenderMode::None;
        options.dataDir = folder.file("data");
    }
    bool inFile(const std::string& key) const {
        plat::KeyValueStore reader;
        return reader.open(folder.file("data/store.sqlite")) && reader.has(key);
    }
};

TEST_F(SessionStartWrites, LandTogetherWhenTheFirstFrameEnds) {
    GameSession session(options);
    ASSERT_TRUE(session.start());
    EXPECT_TRUE(session.engine().service<plat::KeyValueStore>().has("Coins")); // memory has them at once
    EXPECT_FALSE(inFile("Coins"));
    EXPECT_FALSE(inFile("LevelNum"));
    session.runFrame();
    for (const char* key : {"Coins", "LevelNum", "SoundEnable", "gameOpenCounter"}) EXPECT_TRUE(inFile(key)) << key;
}

TEST_F(SessionStartWrites, AreKeptByASessionThatEndsBeforeItsFirstFrame) {
    {
        GameSession session(options);
        ASSERT_TRUE(session.start());
    }
    EXPECT_TRUE(inFile("Coins"));
    EXPECT_TRUE(inFile("LevelNum"));
}

} // namespace
} // namespace pipette
