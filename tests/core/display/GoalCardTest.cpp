#include <gtest/gtest.h>

#include "core/display/GoalCard.h"
#include "core/dropper/Dropper.h"
#include "platform/input/PointerRouter.h"
#include "platform/runtime/SceneObject.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

constexpr const char* kGoalCard = "UIRoot/GameScreen/TopBar/SafeArea/Goal";

// A press on the card is the card's: the dropper stays where it was (a tap that reached the
// touch surface would send it under the settings button), and the picture shows larger on top
// of its neighbours until the finger lifts.
TEST(GoalCard, TakesItsOwnPressAndShowsThePictureLargerWhileHeld) {
    test::ScreensWorld world(1);
    ASSERT_TRUE(world.settle());
    auto* card = world.get<GoalCard>(kGoalCard);
    ASSERT_NE(card, nullptr);
    plat::Transform& t = card->transform();
    const int index = t.siblingIndex();
    const glm::vec3 dropperAt = world.play().Dropper->transform().position();
    const glm::vec2 point = world.get<plat::UIRect>(kGoalCard)->screenCenter();

    auto& router = world.engine().service<plat::PointerRouter>();
    router.down(point);
    world.frames(2);
    EXPECT_TRUE(card->IsHeld());
    EXPECT_FLOAT_EQ(t.localScale().x, card->HeldScale);
    EXPECT_GT(card->HeldScale, 1.5f);
    EXPECT_EQ(t.siblingIndex(), t.parent()->childCount() - 1) << "drawn above the other top-bar elements";

    router.up(point);
    world.frames(30);
    EXPECT_FALSE(card->IsHeld());
    EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
    EXPECT_EQ(t.siblingIndex(), index);
    EXPECT_FALSE(world.play().Dropper->IsDoing);
    const glm::vec3 now = world.play().Dropper->transform().position();
    EXPECT_FLOAT_EQ(now.x, dropperAt.x);
    EXPECT_FLOAT_EQ(now.z, dropperAt.z);
}

} // namespace
} // namespace pipette
