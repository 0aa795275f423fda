#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "ads/mediator/Ads.h"
#include "framework/profile/Game.h"
#include "framework/utils/TransformExtension.h"
#include "platform/runtime/Transform.h"
#include "rewards/frames/FrameScreen.h"
#include "rewards/skins/SkinManager.h"
#include "support/RewardScenesWorld.h"

namespace pipette {
namespace {

using test::RewardScenesWorld;

int storedFrame(RewardScenesWorld& w) { return w.store().getInt("CurrentFrame"); }

// Every descendant of the frame model is on the showcase camera's layer.
bool allOnShowcaseLayer(plat::SceneObject& root) {
    for (plat::Transform* t : TransformExtension::GetAllChildren(root.transform()))
        if (t->object().layer() != FrameScreen::FrameLayer) return false;
    return true;
}

TEST(FrameScreen, OffersTheFrameAfterTheCurrentOneAndShowsTheScenesOwnModelForFrameTwo) {
    struct FrameCase {
        int current;
        int offered;
        const char* model; // the name of the frame model on show
    };
    const FrameCase cases[] = {{0, 1, "Frame1"}, {1, 2, "Frame"},  {2, 3, "Frame3"},
                               {3, 4, "Frame4"}, {4, 4, "Frame4"}, {5, 4, "Frame4"}};
    RewardScenesWorld w;
    ASSERT_TRUE(w.settle());
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "current frame " << c.current);
        Game::SkinManager().CurrentFrame.Value(c.current);
        w.solved();
        FrameScreen* screen = w.openFrame();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->FrameIdx(), c.offered);
        EXPECT_EQ(FrameScreen::OfferedFrame(c.current), c.offered);
        ASSERT_TRUE(screen->Frame);
        plat::SceneObject& model = *screen->Frame;
        EXPECT_EQ(model.name(), c.model);
        plat::SceneObject* turntable = w.find("FrameStage/Turntable");
        ASSERT_NE(turntable, nullptr);
        EXPECT_EQ(model.transform().parent(), &turntable->transform());
        EXPECT_NEAR(std::abs(glm::dot(model.transform().localRotation(), plat::Transform::fromEuler({-90, 0, 0}))), 1.0f, 1e-5f);
        EXPECT_TRUE(allOnShowcaseLayer(model));
        // Exactly one frame model on show: a replaced one is gone by the end of the frame.
        w.frames(1);
        EXPECT_EQ(turntable->transform().childCount(), 2); // the model and the painting

        screen->NextLevel();
        ASSERT_TRUE(w.settle());
        EXPECT_FALSE(w.loaded("Frame"));
        EXPECT_EQ(storedFrame(w), c.current); // only a granted video changes it
    }
}

TEST(FrameScreen, AGrantedVideoStoresTheFrameAtTheEndOfGetAndTheNextLevelWearsIt) {
    RewardScenesWorld w;
    ASSERT_TRUE(w.settleWithAds());
    Game::SkinManager().CurrentFrame.Value(3);
    w.solved();
    ASSERT_NE(w.openFrame(), nullptr);
    w.seconds(0.5);
    w.tap(std::string(RewardScenesWorld::FrameButtons) + "BtnCet");
    ASSERT_TRUE(w.adShown());
    FrameScreen* screen = w.engine().findComponent<FrameScreen>();
    ASSERT_TRUE(w.waitFor([&] { return screen->Granted(); }));
    EXPECT_TRUE(screen->Anim->isInState("Get"));
    EXPECT_EQ(w.progressionEvents({"skin_get", "video", "7"}), 1);
    EXPECT_EQ(Ads::Instance->LastRewardVideoLevel, 7);
    ASSERT_TRUE(w.adsGone()); // game time stands still while the video is up
    w.seconds(1.15); // "Get" lasts 1.2 s; the frame is stored at its end
    EXPECT_EQ(storedFrame(w), 3);
    w.seconds(0.1);
    EXPECT_EQ(storedFrame(w), 4);
    EXPECT_EQ(Game::SkinManager().CurrentFrame.Value(), 4);
    ASSERT_TRUE(w.adsGone());
    ASSERT_TRUE(w.settle());
    EXPECT_FALSE(w.loaded("Frame"));
    EXPECT_EQ(w.play().CurrentLevel, 8);
    ASSERT_TRUE(w.play().Frame);
    EXPECT_EQ(w.play().Frame->name(), "Frame4");
    EXPECT_EQ(w.progressionEvents({"skin_get", "no", "7"}), 0);
}

} // namespace
} // namespace pipette
