/*
 * Checks which UI element receives a pointer press and what happens to that press until its
 * release. Each test builds a canvas from JSON, sends pointer input at screen points and compares
 * the events that a logging component wrote down. The screen centre is 360,640 and y grows
 * upwards, so an element's rectangle follows from its offset and size. Draw order, canvas sorting
 * order, active state and the parent chain decide the receiver.
 */
#include <gtest/gtest.h>

#include "platform/input/UITouchSurface.h"
#include "platform/widgets/UICanvas.h"
#include "platform/widgets/UIText.h"
#include "support/UiFixture.h"

namespace pipette::test {
namespace {
using Events = std::vector<std::string>;

const nlohmann::json kTarget = {{"type", "UIImage"}};
const nlohmann::json kLog = {{"type", "PointerLog"}};

struct RouterTest : UiFixture {};

TEST_F(RouterTest, LastDrawnElementGetsThePointer) {
    build({{"name", "Canvas"},
           {"components", {{{"type", "UICanvas"}}}},
           {"children", {element("Back", {0, 0}, {300, 300}, {kTarget, kLog}),
                         element("Front", {100, 0}, {300, 300}, {kTarget, kLog})}}});
    // Back covers x from 210 to 510 and Front from 310 to 610, so 360 lies in both and 250 only in
    // Back.
    tap({360, 640}); // both hold the point: Front is drawn later
    tap({250, 640}); // only Back holds it
    EXPECT_EQ(get<PointerLog>("Canvas/Front")->events, (Events{"down 360,640", "up 360,640", "click 360,640"}));
    EXPECT_EQ(get<PointerLog>("Canvas/Back")->events, (Events{"down 250,640", "up 250,640", "click 250,640"}));
}

TEST_F(RouterTest, HigherSortingOrderWinsWhateverTheCreationOrder) {
    plat::SceneObject* overlay = build({{"name", "Overlay"},
                                        {"components", {{{"type", "UICanvas"}, {"fields", {{"SortingOrder", 10}}}}}},
                                        {"children", {element("Button", {0, 0}, {100, 100}, {kTarget, kLog})}}});
    build({{"name", "Main"},
           {"components", {{{"type", "UICanvas"}}}},
           {"children", {element("Button", {0, 0}, {100, 100}, {kTarget, kLog})}}});
    tap({360, 640});
    EXPECT_EQ(get<PointerLog>("Overlay/Button")->events.size(), 3u);
    EXPECT_TRUE(get<PointerLog>("Main/Button")->events.empty());
    // Below the default order of the main canvas, so the same tap now lands on the other button.
    // Main was created second, which is why the first tap has to go to Overlay to prove that
    // sorting order counts more than creation.
    overlay->getComponent<plat::UICanvas>()->setSortingOrder(-1);
    tap({360, 640});
    EXPECT_EQ(get<PointerLog>("Main/Button")->events.size(), 3u);
}

// The touch surface sits first, a pop-up panel (an image without a handler) covers the upper
// part of the screen, and a label that does not catch the pointer sits low down.
struct TouchSurfaceTest : UiFixture {
    PointerLog* surface = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        build({{"name", "Canvas"},
               {"components", {{{"type", "UICanvas"}}}},
               {"children",
                {element("TouchPad", {0, 0}, {10, 10}, {{{"type", "UITouchSurface"}}}),
                 element("Popup", {0, 300}, {720, 400}, {kTarget}),
                 element("Label", {0, -300}, {400, 100}, {{{"type", "UIText"}, {"fields", {{"Text", "Level 3"}}}}})}}});
        // Subclass behaviour through the handlers: forward to a log object.
        surface = engine->createObject("SurfaceLog")->addComponent<PointerLog>();
        // The handlers forward to a log on a separate object, which keeps the recorded events
        // readable even when the touch pad itself is inactive.
        get<plat::UITouchSurface>("Canvas/TouchPad")
            ->setHandlers([this](const plat::PointerEventData& e) { surface->onPointerDown(e); },
                          [this](const plat::PointerEventData& e) { surface->onPointerUp(e); },
                          [this](const plat::PointerEventData& e) { surface->onPointerDrag(e); });
    }
};

TEST_F(TouchSurfaceTest, GetsWhatNothingAboveTakes) {
    router().down({100, 340}); // under the label, far outside the surface's own small rect
    router().drag({120, 350});
    // The pop-up spans y from 740 to 1140, so this point lies on it. The press began on the
    // surface, and the release goes to where the press began rather than to what is under the
    // pointer now.
    router().up({500, 1000});  // released over the pop-up: still the surface's release
    engine->runFrame();
    EXPECT_EQ(surface->events, (Events{"down 100,340", "drag 120,350", "up 500,1000"}));
}

TEST_F(TouchSurfaceTest, PopupAboveSwallowsItsArea) {
    // This is the pop-up's centre. Its image has no handler, yet it still catches the pointer and
    // keeps the tap from the surface below.
    tap({360, 940});
    EXPECT_TRUE(surface->events.empty());
    engine->find("Canvas/Popup")->setActive(false);
    tap({360, 940});
    EXPECT_EQ(surface->events, (Events{"down 360,940", "up 360,940"}));
}

TEST_F(TouchSurfaceTest, HiddenSurfaceDropsEverything) {
    engine->find("Canvas/TouchPad")->setActive(false);
    tap({100, 100});
    EXPECT_TRUE(surface->events.empty());
    // The point lies below both the label and the pop-up, so with the surface hidden nothing is
    // left to hit and the result is null.
    EXPECT_EQ(router().hitTest({100, 100}), nullptr);
}

TEST_F(RouterTest, TargetGoneWhileHeldGetsNoRelease) {
    build({{"name", "Canvas"},
           {"components", {{{"type", "UICanvas"}}}},
           {"children", {element("Button", {0, 0}, {100, 100}, {kTarget, kLog})}}});
    PointerLog* log = get<PointerLog>("Canvas/Button");
    router().down({360, 640});
    engine->runFrame();
    // Hidden between press and release: the element must not hear the release, but the router
    // still has to leave its pressed state, or isDown() would stay true.
    log->object().setActive(false);
    router().up({360, 640});
    engine->runFrame();
    EXPECT_EQ(log->events, (Events{"down 360,640"}));
    EXPECT_FALSE(router().isDown());
}

TEST_F(RouterTest, ChildWithoutHandlerPassesToItsParent) {
    build({{"name", "Canvas"},
           {"components", {{{"type", "UICanvas"}}}},
           {"children", {element("Button", {0, 0}, {200, 100}, {kTarget, kLog},
                                 {element("Icon", {50, 0}, {40, 40}, {kTarget})})}}});
    // The icon's centre is the button's centre plus 50, so x is 410, inside both rectangles. The
    // icon's image is hit first, and the event climbs to the parent because the icon has no
    // handler.
    tap({410, 640}); // on the icon
    EXPECT_EQ(get<PointerLog>("Canvas/Button")->events.back(), "click 410,640");
}

} // namespace
} // namespace pipette::test
