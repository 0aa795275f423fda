/*
 * Checks how anchors, offsets, pivots and scales turn into pixel rectangles on screens of
 * different shape, and in which order canvases list their objects. The layout tests share one
 * small tree of canvas, panel, badge and label, set a screen size, and compare the resulting
 * rectangles with numbers worked out by hand. The rest build their own objects for corner offsets
 * and draw order. Positions count upwards from the bottom left, so a larger y is higher on the
 * screen.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/UICanvas.h"
#include "platform/widgets/UICanvases.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"

namespace plat {
namespace {

// Compares edges within a thousandth of a pixel, since scaling by floats need not give whole
// numbers.
void expectRect(const ScreenRect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.max.y, max.y, 1e-3f);
}

// A panel inset from the canvas edges, with a badge pinned to its top-right corner and a label
// above its centre.
struct NestedLayout : ::testing::Test {
    Engine engine;
    UIRect* panel = nullptr;
    UIRect* badge = nullptr;
    UIRect* label = nullptr;

    // The panel stretches with the canvas because its anchors sit in opposite corners; the badge
    // has both anchors and its pivot in the panel's top-right corner. The label keeps its default
    // anchors and pivot, which the expected numbers place at the centre. No screen size is set
    // here, so each test picks its own.
    void SetUp() override {
        SceneObject* canvas = engine.createObject("Canvas");
        canvas->addComponent<UICanvas>();
        SceneObject* p = engine.createObject("Panel", &canvas->transform());
        panel = p->addComponent<UIRect>();
        panel->setAnchorMin({0, 0});
        panel->setAnchorMax({1, 1});
        panel->setOffsetMin({20, 20});
        panel->setOffsetMax({-20, -40});
        badge = engine.createObject("Badge", &p->transform())->addComponent<UIRect>();
        badge->setAnchorMin({1, 1});
        badge->setAnchorMax({1, 1});
        badge->setPivot({1, 1});
        badge->setSizeDelta({100, 50});
        badge->setAnchoredPosition({-10, -10});
        label = engine.createObject("Label", &p->transform())->addComponent<UIRect>();
        label->setSizeDelta({200, 60});
        label->setAnchoredPosition({0, 100});
    }
};

// At scale 1 units are pixels. The badge's top-right corner is the panel's (700, 1240) less 10
// each way, and its 100 x 50 size extends down and left from there. The label is centred at x 360
// and at y 630 + 100 = 730.
TEST_F(NestedLayout, ReferenceSurfaceMapsUnitsToPixels) {
    engine.service<Screen>().setSize(720, 1280);
    EXPECT_FLOAT_EQ(engine.service<Screen>().uiScale(), 1.0f);
    expectRect(panel->screenRect(), {20, 20}, {700, 1240});
    expectRect(badge->screenRect(), {590, 1180}, {690, 1230});
    expectRect(label->screenRect(), {260, 700}, {460, 760});
    EXPECT_EQ(panel->rectSize(), glm::vec2(680, 1220));
}

TEST_F(NestedLayout, TallPhoneKeepsAspectAndGainsHeight) {
    // 1080 x 2340: the width limits the scale (1.5), so the canvas is 720 x 1560 units.
    engine.service<Screen>().setSize(1080, 2340);
    EXPECT_FLOAT_EQ(engine.service<Screen>().uiScale(), 1.5f);
    // In units the panel spans 20..700 by 20..1520, and times 1.5 that is 30..1050 by 30..2280.
    // The extra height goes to the stretched panel, while the badge keeps its size and moves up
    // with the corner.
    expectRect(panel->screenRect(), {30, 30}, {1050, 2280});
    expectRect(badge->screenRect(), {885, 2190}, {1035, 2265});
    expectRect(label->screenRect(), {390, 1260}, {690, 1350});
    EXPECT_EQ(badge->rectSize(), glm::vec2(100, 50)); // units do not change, only pixels
}

// The badge's pivot is its top-right corner, so (690, 1230) stays put while the size halves to 50
// x 25.
TEST_F(NestedLayout, TransformScaleShrinksAboutThePivot) {
    engine.service<Screen>().setSize(720, 1280);
    badge->object().transform().setLocalScale({0.5f, 0.5f, 1});
    expectRect(badge->screenRect(), {640, 1205}, {690, 1230});
    // The parent's scale carries down to its children.
    panel->object().transform().setLocalScale({0.5f, 0.5f, 1});
    // The panel shrinks about its centre (360, 630), so the label's offset of 100 becomes 50 and
    // its size 100 x 30. That puts its centre at y 680 and its edges at 665 and 695.
    expectRect(label->screenRect(), {310, 665}, {410, 695});
}

// The label's pivot is its centre, so screenCenter() must return the position that was set. Its
// half width is 150 px, which is why 140 to the side is a hit and 160 is a miss.
TEST_F(NestedLayout, ScreenPositionPlacesThePivot) {
    engine.service<Screen>().setSize(1080, 2340);
    label->setScreenPosition({300, 400});
    glm::vec2 c = label->screenCenter();
    EXPECT_NEAR(c.x, 300, 1e-3f);
    EXPECT_NEAR(c.y, 400, 1e-3f);
    EXPECT_TRUE(label->containsScreenPoint({300 + 140, 400})); // 200 units wide = 300 px
    EXPECT_FALSE(label->containsScreenPoint({300 + 160, 400}));
}

TEST_F(NestedLayout, PlacedOverAWorldPointSeenByACamera) {
    engine.service<Screen>().setSize(1080, 2340);
    SceneObject* cam = engine.createObject("Camera");
    cam->transform().setPosition({0, 10, 0});
    cam->transform().setEulerAngles({90, 0, 0});
    Camera* camera = cam->addComponent<Camera>();
    // Off the camera's axis, so a label merely left in the middle of the screen would not pass.
    glm::vec3 world(1.5f, 0.0f, -2.0f);
    label->placeOverWorldPoint(*camera, world);
    // The conversion to vec2 keeps x and y and drops the third component.
    glm::vec2 expected(camera->worldToScreenPoint(world));
    EXPECT_NEAR(glm::distance(label->screenCenter(), expected), 0.0f, 1e-2f);
}

// Anchors, pivot and size differ between the axes and none is centred, so a mix-up of axes or a
// wrong pivot share shows up as a moved edge. Setting one corner has to change size and position
// together for the opposite corner to stay.
TEST(UIRectOffsets, SettingACornerKeepsTheOtherOne) {
    Engine engine;
    engine.service<Screen>().setSize(720, 1280);
    SceneObject* canvas = engine.createObject("Canvas");
    canvas->addComponent<UICanvas>();
    UIRect* r = engine.createObject("R", &canvas->transform())->addComponent<UIRect>();
    r->setAnchorMin({0.2f, 0.3f});
    r->setAnchorMax({0.6f, 0.9f});
    r->setPivot({0.25f, 0.75f});
    r->setSizeDelta({40, -30});
    r->setAnchoredPosition({5, 7});
    ScreenRect before = r->screenRect();
    r->setOffsetMin({-12, 18});
    EXPECT_NEAR(r->offsetMin().x, -12, 1e-4f);
    EXPECT_NEAR(r->offsetMin().y, 18, 1e-4f);
    ScreenRect after = r->screenRect();
    EXPECT_NEAR(after.max.x, before.max.x, 1e-3f);
    EXPECT_NEAR(after.max.y, before.max.y, 1e-3f);
    // The lower anchor gives 144 and 384 pixels; with the offsets added the corner is at (132,
    // 402).
    EXPECT_NEAR(after.min.x, 0.2f * 720 - 12, 1e-3f);
    EXPECT_NEAR(after.min.y, 0.3f * 1280 + 18, 1e-3f);
    // Lowering the top offset pulls only the top edge down (the notch inset of tall iPhones).
    r->setOffsetMax(r->offsetMax() - glm::vec2(0, 44));
    ScreenRect lowered = r->screenRect();
    EXPECT_NEAR(lowered.max.y, after.max.y - 44, 1e-3f);
    EXPECT_NEAR(lowered.min.y, after.min.y, 1e-3f);
    EXPECT_NEAR(lowered.max.x, after.max.x, 1e-3f);
}

// Top is created first but has sorting order 5, so it comes after Base. Within a canvas a parent
// precedes its children and a whole branch precedes the next sibling, which puts A1 before C. The
// inactive B is left out, while objects without a graphic are listed.
TEST(UICanvasOrder, DrawOrderFollowsSortingThenHierarchy) {
    Engine engine;
    SceneObject* top = engine.createObject("Top");
    top->addComponent<UICanvas>()->setSortingOrder(5);
    engine.createObject("TopChild", &top->transform())->addComponent<UIImage>();
    SceneObject* base = engine.createObject("Base");
    base->addComponent<UICanvas>();
    SceneObject* a = engine.createObject("A", &base->transform());
    engine.createObject("A1", &a->transform());
    engine.createObject("B", &base->transform())->setActive(false);
    engine.createObject("C", &base->transform());
    std::vector<std::string> order;
    for (const UILayoutEntry& e : engine.service<UICanvases>().layout()) order.push_back(e.object->path());
    EXPECT_EQ(order, (std::vector<std::string>{"Base", "Base/A", "Base/A/A1", "Base/C", "Top", "Top/TopChild"}));
    // Only enabled graphics that show something are drawn.
    auto entries = engine.service<UICanvases>().layout();
    EXPECT_TRUE(entries.back().drawable());
    // The list is not rebuilt after this change, so drawable() has to look at the graphic's
    // present state.
    entries.back().graphic->setAlpha(0.0f);
    EXPECT_FALSE(entries.back().drawable());
    EXPECT_FALSE(entries.front().drawable()); // no graphic
}

} // namespace
} // namespace plat
