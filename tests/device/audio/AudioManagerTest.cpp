/*
 * Plays silent clips of known length through an AudioManager and checks how it finds a clip by
 * name and how its pool of sound sources grows, is reused and shrinks. A name is looked up among
 * the listed clips first and then in the resource folder, and a clip found there is remembered.
 * Each playing sound holds one enabled source until it ends. Time passes only through
 * world.frames, at 60 frames a second, so frame counts are chosen against the clip lengths written
 * by the fixture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/GameRegistry.h"
#include "device/audio/AudioManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundSource.h"
#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Engine.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/WavFile.h"

namespace pipette {
namespace {

// A content folder with a few clips of known lengths and a manager that knows two by list.
class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest() {
        registerAllClasses(); // pool sources are copies of the base source, rebuilt by class name
        std::filesystem::create_directories(content.file("AudioClip"));
        // The lengths differ so that sounds started together end at different times: 0.1 s for the
        // pops against 0.3 s and 0.5 s for the other two.
        writeClip("pop_in", 0.1);
        writeClip("pop_out", 0.1);
        writeClip("ink_goal", 0.3);
        writeClip("level_complete", 0.5);
        writeClip("按钮", 0.05);
        // The root has to be set before the loads below, which resolve their paths against it.
        engine.service<plat::Resources>().setRoot(content.path());
        auto* object = engine.createObject("AudioManager");
        manager = object->addComponent<AudioManager>();
        auto& res = engine.service<plat::Resources>();
        // Filled before the first frame, because the name map is built then. The pops and the
        // button clip are left out on purpose, so they have to come from the resource folder.
        manager->audioClips = {plat::Asset<plat::AudioClip>(res.load<plat::AudioClip>("AudioClip/ink_goal")),
                               plat::Asset<plat::AudioClip>(res.load<plat::AudioClip>("AudioClip/level_complete"))};
        world.frames(1); // once after creation: the base source and the name map
    }
    // Silence is enough, as the tests depend on a clip's name and length and not on how it sounds.
    void writeClip(const std::string& name, double seconds) {
        content.write("AudioClip/" + name + ".wav", test::silentWav(seconds));
    }
    // An enabled source counts as busy, since the manager disables a source once its sound has
    // ended and keeps it in the pool for reuse.
    int busySources() const {
        int n = 0;
        for (auto& s : manager->audioSourceList)
            if (s && s->enabled()) ++n;
        return n;
    }

    // Members are destroyed in reverse order, so the folder outlives the engine that reads from
    // it. The engine reference must follow world, which it points into.
    pipette::test::TempFolder content;
    pipette::test::TestEngine world;
    plat::Engine& engine = world.engine;
    AudioManager* manager = nullptr;
};

TEST_F(AudioManagerTest, StartUpLogsAwakeAndMakesTheBaseSource) {
    plat::LogCapture log;
    // A second engine is needed because the fixture's manager woke in the constructor, before this
    // log capture existed.
    pipette::test::TestEngine other;
    other.engine.createObject("Audio")->addComponent<AudioManager>();
    EXPECT_TRUE(log.contains(plat::LogLevel::Info, "[AudioManager] Awake"));
    other.frames(1);
    ASSERT_TRUE(AudioManager::Instance);
    ASSERT_TRUE(AudioManager::Instance->baseSource);
    EXPECT_EQ(AudioManager::Instance->baseSource->object().name(), "BaseAudioSource");
    EXPECT_TRUE(AudioManager::Instance->baseSource->playOnEnable());
    EXPECT_FALSE(AudioManager::Instance->baseSource->loop());
}

TEST_F(AudioManagerTest, FourSoundsInOneFrameGrowThePoolToFourAndTheEndTrimsItBackToThree) {
    // ink_goal is played twice to show that a clip already playing gets a second source instead of
    // sharing one.
    for (const char* name : {"ink_goal", "ink_goal", "pop_in", "level_complete"}) manager->PlaySound(name, 1.0f);
    ASSERT_EQ(manager->audioSourceList.size(), 4u);
    EXPECT_EQ(busySources(), 4);

    world.frames(12); // 0.2 s: pop_in has ended; its watcher finds four sources and drops its own
    EXPECT_EQ(manager->audioSourceList.size(), 3u);
    EXPECT_EQ(busySources(), 3);

    // 42 frames in all make 0.7 s, past the 0.5 s of the longest clip.
    world.frames(30); // every sound has ended; three sources are no more than the pool keeps
    EXPECT_EQ(manager->audioSourceList.size(), 3u);
    EXPECT_EQ(busySources(), 0);

    // Idle sources are reused before any new one is made.
    manager->PlaySound("pop_out", 1.0f);
    EXPECT_EQ(manager->audioSourceList.size(), 3u);
    EXPECT_EQ(busySources(), 1);
}

TEST_F(AudioManagerTest, AClipOutsideTheListLoadsFromResourcesOnceAndIsRemembered) {
    plat::LogCapture log;
    manager->PlaySound("pop_in", 1.0f);
    manager->PlaySound("pop_in", 1.0f);
    EXPECT_EQ(log.count("<color=blue> 未序列化该音效 </color>pop_in"), 1);
    // Checked with count first, because indexing a map with a missing name would add an empty
    // entry.
    ASSERT_TRUE(manager->audioClipDic.count("pop_in"));
    EXPECT_EQ(manager->audioClipDic["pop_in"]->path(), "AudioClip/pop_in");
    // The clip is shared but the sources are not: one load, two sounds.
    EXPECT_EQ(busySources(), 2);
    // Clips of the scene's list never touch the resources or the log.
    manager->PlaySound("ink_goal", 1.0f);
    EXPECT_EQ(log.count("ink_goal"), 0);
}

TEST_F(AudioManagerTest, AnUnknownNameLogsTwoInformationLinesAndPlaysNothing) {
    struct Case {
        std::string path;
        std::string secondLine;
    };
    // With a folder set the load is tried and fails; with an empty path the second line reports
    // the path instead.
    for (const Case& c : {Case{"AudioClip", "<color=red> Resources加载失败 </color>nope"},
                          Case{"", "<color=blue> Resources路径为空 </color>nope"}}) {
        SCOPED_TRACE(c.path);
        manager->clipResourcePath = c.path;
        plat::LogCapture log;
        manager->PlaySound("nope", 1.0f);
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0].text, "<color=blue> 未序列化该音效 </color>nope");
        EXPECT_EQ(log.lines()[1].text, c.secondLine);
        for (auto& line : log.lines()) EXPECT_EQ(line.level, plat::LogLevel::Info);
        EXPECT_TRUE(manager->audioSourceList.empty());
        // Called after the log lines have been counted, so that anything it logs cannot change the
        // count.
        EXPECT_EQ(manager->PlaySoundLoop("nope", 1.0f), nullptr);
    }
}

TEST_F(AudioManagerTest, ALoopKeepsItsSourceUntilTheCallerStopsIt) {
    plat::SoundSource* loop = manager->PlaySoundLoop("pop_in", 0.5f);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->loop());
    EXPECT_FLOAT_EQ(loop->volume(), 0.5f);
    // 2 s is twenty times the clip's 0.1 s, so only looping can keep the source playing.
    world.frames(120); // far past the clip's length
    EXPECT_TRUE(loop->enabled());
    EXPECT_TRUE(loop->isPlaying());

    loop->stop();
    // The manager needs a frame to notice the stop and disable the source, which then stays in the
    // pool.
    world.frames(1);
    EXPECT_FALSE(loop->enabled());
    EXPECT_EQ(manager->audioSourceList.size(), 1u);
}

TEST_F(AudioManagerTest, SilencedListenerStillTakesAndPlaysSources) {
    // Volume 0 mutes the listener only; sources must still be taken, placed and run as usual.
    engine.service<plat::AudioSystem>().setListenerVolume(0.0f);
    manager->PlaySound("ink_goal", glm::vec3(1, 2, 3), 1.0f);
    ASSERT_EQ(manager->audioSourceList.size(), 1u);
    plat::SoundSource* s = manager->audioSourceList[0].get();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->transform().position(), glm::vec3(1, 2, 3));
    EXPECT_EQ(s->clip()->name(), "ink_goal");
}

// The button clip is not in the scene's list, so this also goes through the resource folder.
TEST_F(AudioManagerTest, TheButtonSoundPlaysTheButtonClip) {
    manager->PlayButtonSound();
    ASSERT_EQ(manager->audioSourceList.size(), 1u);
    EXPECT_EQ(manager->audioSourceList[0]->clip()->name(), "按钮");
}

} // namespace
} // namespace pipette
