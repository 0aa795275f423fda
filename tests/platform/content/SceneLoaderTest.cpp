/*
 * Checks how scenes enter and leave a running engine: single loads that replace the world,
 * additive loads that join it, and async requests that are carried out in the next frame. The
 * scenes are small JSON files written to a temporary content root, and their recorder components
 * log lifecycle lines such as "Frame.create". That log is static, so the tests empty it with
 * take() before the steps whose lines they check.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/content/SceneLoader.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"
#include "support/TestRecorder.h"

namespace plat {
namespace {
using pipette::test::TestRecorder;
using Lines = std::vector<std::string>;

class SceneLoaderTest : public ::testing::Test {
protected:
    // scenes binds to a service of w's engine, so w has to stay declared before it. The root is
    // set and the recorder class registered before a test loads a scene, because scene files are
    // found under the root and name their components by type.
    SceneLoaderTest() : scenes(w.engine.service<SceneLoader>()) {
        w.engine.service<Resources>().setRoot(content.path());
        ClassRegistry::global().add(TestRecorder::staticClassInfo());
        content.write("Scenes/Main.json", R"({"name": "Main", "objects": [
            {"name": "Controller", "components": [{"type": "TestRecorder", "fields": {"Tag": "Controller",
                                                   "Other": {"ref": "Camera"}}}]},
            {"name": "Camera"}]})");
        content.write("Scenes/Frame.json", R"({"name": "Frame", "objects": [
            {"name": "FrameRoot", "components": [{"type": "TestRecorder", "fields": {"Tag": "Frame"}}],
             "children": [{"name": "Picture"}]}]})");
        // Valid JSON, but without the "objects" list the other two scenes have.
        content.write("Scenes/Broken.json", R"({"name": "Broken"})");
        // Drops whatever lines an earlier test left in the shared log.
        TestRecorder::take();
    }
    pipette::test::TestEngine w;
    pipette::test::TempFolder content;
    SceneLoader& scenes;
};

TEST_F(SceneLoaderTest, LoadsAScenesObjectsWithReferencesAcrossRoots) {
    ASSERT_TRUE(scenes.loadScene("Main"));
    SceneObject* controller = w.engine.find("Controller");
    ASSERT_TRUE(controller);
    // Controller comes before Camera in the file, so this reference can only be resolved once all
    // roots of the scene exist.
    EXPECT_EQ(controller->getComponent<TestRecorder>()->Other.get(), w.engine.find("Camera"));
    EXPECT_TRUE(scenes.isLoaded("Main"));
    EXPECT_EQ(controller->scene(), w.engine.sceneId("Main"));
    EXPECT_EQ(w.engine.activeScene(), w.engine.sceneId("Main"));
    EXPECT_EQ(TestRecorder::take(), (Lines{"Controller.create", "Controller.enable"}));

    LogCapture log;
    EXPECT_FALSE(scenes.loadScene("Nowhere"));
    EXPECT_FALSE(scenes.loadScene("Broken"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "scene Broken could not be loaded"));
    EXPECT_TRUE(scenes.isLoaded("Main")); // a failed load leaves the world as it was
}

TEST_F(SceneLoaderTest, AdditiveLoadKeepsTheWorldAndAsyncUnloadIsDoneNextFrame) {
    scenes.loadScene("Main");
    w.frames(1);
    ASSERT_TRUE(scenes.loadScene("Frame", true));
    EXPECT_TRUE(w.engine.find("Controller"));
    ASSERT_TRUE(w.engine.find("FrameRoot/Picture"));
    EXPECT_EQ(w.engine.find("FrameRoot")->scene(), w.engine.sceneId("Frame"));
    EXPECT_EQ(w.engine.activeScene(), w.engine.sceneId("Main")); // new objects still go to Main
    // Spawned belongs to Main although Frame was loaded last, which is why it outlives the unload
    // of Frame below.
    EXPECT_EQ(w.engine.createObject("Spawned")->scene(), w.engine.sceneId("Main"));
    w.frames(1);
    TestRecorder::take();

    // What the play controller watches: done shows from the next frame's update on.
    std::vector<bool> doneSeen;
    std::shared_ptr<SceneOperation> op;
    auto* watcher = w.engine.find("Controller")->getComponent<TestRecorder>();
    // Samples the state from inside a component's update, as game code would see it. An entry is
    // true only if the operation reports done and the scene's objects are already gone.
    watcher->inUpdate = [&](TestRecorder&) {
        if (op) doneSeen.push_back(op->isDone && !w.engine.find("FrameRoot"));
    };
    op = scenes.unloadSceneAsync("Frame");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone);
    EXPECT_TRUE(w.engine.find("FrameRoot")); // nothing happens inside the call
    // Two frames give two samples, and both must be true: the unload is finished before the first
    // frame's updates run.
    w.frames(2);
    EXPECT_EQ(doneSeen, (std::vector<bool>{true, true}));
    EXPECT_FALSE(scenes.isLoaded("Frame"));
    EXPECT_TRUE(w.engine.find("Controller"));
    EXPECT_TRUE(w.engine.find("Spawned"));
    Lines lines = TestRecorder::take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Frame.destroy"), lines.end());

    LogCapture log;
    // With Frame already gone there is no operation to wait for, so the caller gets a null
    // pointer.
    EXPECT_FALSE(scenes.unloadSceneAsync("Frame"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "scene Frame is not loaded"));
}

TEST_F(SceneLoaderTest, AsyncLoadAppearsAtTheStartOfTheNextFrame) {
    scenes.loadScene("Main");
    auto op = scenes.loadSceneAsync("Frame");
    EXPECT_FALSE(w.engine.find("FrameRoot"));
    EXPECT_FALSE(op->isDone);
    // Clears the lines of Main's load, so that front() below is the first thing the frame itself
    // did.
    TestRecorder::take();
    w.frames(1);
    EXPECT_TRUE(op->isDone);
    ASSERT_TRUE(w.engine.find("FrameRoot"));
    // Loaded before the frame's starts ran, so it started in the same frame.
    Lines lines = TestRecorder::take();
    EXPECT_EQ(lines.front(), "Frame.create");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Frame.start"), lines.end());
}

TEST_F(SceneLoaderTest, SingleLoadReplacesEverythingButKeptObjects) {
    scenes.loadScene("Main");
    SceneObject* loose = w.engine.createObject("Loose");
    SceneObject* kept = w.engine.createObject("Kept");
    SceneObject* keptChild = w.engine.createObject("Child", &kept->transform());
    // Called on the child, yet the mark is checked on the root further down.
    keptChild->keepAcrossLoads(); // keeps its whole tree
    scenes.loadScene("Frame", true);
    // Main is loaded over itself, so its old objects must go along with Loose and Frame.
    ASSERT_TRUE(scenes.loadScene("Main"));
    EXPECT_TRUE(loose->isDestroyed());
    EXPECT_FALSE(kept->isDestroyed());
    EXPECT_TRUE(kept->keptAcrossLoads());
    EXPECT_FALSE(scenes.isLoaded("Frame"));
    w.frames(1);
    std::vector<std::string> roots;
    for (SceneObject* r : w.engine.roots()) roots.push_back(r->name());
    // Kept survived and so comes before the newly loaded roots. A second Controller or Camera here
    // would mean that the old Main had stayed.
    EXPECT_EQ(roots, (Lines{"Kept", "Controller", "Camera"}));
    EXPECT_EQ(w.engine.loadedScenes(), Lines{"Main"});
}

} // namespace
} // namespace plat
