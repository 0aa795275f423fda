#include <gtest/gtest.h>

#include "core/display/GuideScreen.h"
#include "framework/ui/TouchPad.h"
#include "framework/ui/UISingletonScreen.h"
#include "platform/input/PointerRouter.h"
#include "platform/widgets/UICanvas.h"
#include "platform/widgets/UIRect.h"
#include "support/TestEngine.h"

namespace pipette {
namespace {

TEST(UISingletonScreen, TheNewestScreenIsTheInstanceAndAnyDestructionEmptiesIt) {
    pipette::test::TestEngine world;
    auto make = [&] { return world.engine.createObject("Guide")->addComponent<GuideScreen>(); };
    EXPECT_FALSE(UISingletonScreen<GuideScreen>::Instance);
    GuideScreen* first = make();
    EXPECT_EQ(GuideScreen::Instance.get(), first);
    GuideScreen* second = make();
    EXPECT_EQ(GuideScreen::Instance.get(), second); // a newer screen takes the reference over
    world.engine.destroy(&first->object());
    world.frames(1); // destruction completes at the frame's end
    EXPECT_FALSE(GuideScreen::Instance); // whichever screen it referred to
    EXPECT_FALSE(second->isDestroyed());
    GuideScreen* third = make();
    EXPECT_EQ(GuideScreen::Instance.get(), third);
    world.engine.destroy(&third->object());
    EXPECT_FALSE(GuideScreen::Instance); // a destroyed screen reads empty at once
}

TEST(TouchPad, WithoutAPlayControllerPointerEventsAreDropped) {
    pipette::test::TestEngine world;
    auto* canvas = world.engine.createObject("Canvas");
    canvas->addComponent<plat::UICanvas>();
    auto* pad = world.engine.createObject("TouchPad", &canvas->transform());
    pad->addComponent<plat::UIRect>();
    pad->addComponent<TouchPad>();
    auto& router = world.engine.service<plat::PointerRouter>();
    EXPECT_EQ(router.hitTest({10, 10}), pad); // the pad takes the whole screen
    router.down({10, 10});
    router.drag({20, 20});
    router.up({20, 20});
    world.frames(1);
    EXPECT_EQ(router.deliveredEvents(), 3);
}

} // namespace
} // namespace pipette
