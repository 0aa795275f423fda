/*
 * Places a bar at the top of a canvas on various simulated phones and measures how far
 * UIRectLayout lowers its top edge. The component acts once, when it is created, so the screen
 * size, the model and the bar's anchors must all be in place before that moment.
 */
#include <gtest/gtest.h>

#include "framework/ui/UIRectLayout.h"
#include "platform/runtime/Engine.h"
#include "platform/system/DeviceProfile.h"
#include "platform/widgets/UICanvas.h"
#include "platform/widgets/UIRect.h"
#include "support/TestEngine.h"

namespace pipette {
namespace {

// A canvas with a top bar hung from the top edge; the layout component goes on at creation.
struct NotchWorld {
    explicit NotchWorld(glm::ivec2 screen, const std::string& model = "Pipette Reference Phone A1") {
        auto& device = world.engine.service<plat::DeviceProfile>();
        device.setScreenSize(screen);
        device.setModel(model);
        canvas = world.engine.createObject("Canvas");
        canvas->addComponent<plat::UICanvas>();
    }
    // The bar's top edge in canvas units, after its layout component has run.
    float topEdge(float anchorMaxX) {
        // The bar stays inactive while its rect is set up, which delays the layout component's
        // creation until setActive(true), when the anchors are final.
        auto* bar = world.engine.createObject("Bar", &canvas->transform());
        bar->setActive(false);
        auto* rect = bar->addComponent<plat::UIRect>();
        // An anchorMaxX of 1 stretches the bar from the left edge to the right; 0.5 makes both x
        // anchors meet in the middle.
        rect->setAnchorMin({anchorMaxX == 1.0f ? 0.0f : 0.5f, 1.0f});
        rect->setAnchorMax({anchorMaxX, 1.0f});
        rect->setPivot({0.5f, 1.0f});
        rect->setSizeDelta({0.0f, 120.0f});
        bar->addComponent<UIRectLayout>();
        bar->setActive(true); // created now
        // The top anchor and top pivot put this edge at 0 to begin with, so the value returned is
        // the inset itself.
        return rect->offsetMax().y;
    }
    pipette::test::TestEngine world;
    plat::SceneObject* canvas = nullptr;
};

TEST(UIRectLayout, OnANotchedScreenOnlyRightAnchoredElementsComeDown44Units) {
    struct Case {
        glm::ivec2 screen;
        std::string model;
        float rightAnchored, centred;
    };
    // Either the screen size or the model is enough: 1080x2340 gets the inset as iPhone10,3 but
    // not as the reference phone. The size must match exactly, as 2436x1124 is one pixel short and
    // stays at 0.
    const Case cases[] = {
        {{1125, 2436}, "Pipette Reference Phone A1", -44.0f, 0.0f},
        {{1560, 720}, "Pipette Reference Phone A1", -44.0f, 0.0f},
        {{1080, 2340}, "iPhone10,3", -44.0f, 0.0f},
        {{1080, 2340}, "Pipette Reference Phone A1", 0.0f, 0.0f},
        {{2436, 1124}, "iPhone9,1", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model + " " + std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
        NotchWorld w(c.screen, c.model);
        EXPECT_FLOAT_EQ(w.topEdge(1.0f), c.rightAnchored);
        EXPECT_FLOAT_EQ(w.topEdge(0.5f), c.centred);
    }
}

TEST(UIRectLayout, TheInsetIsAppliedOnceAndKeepsTheBottomEdge) {
    NotchWorld w({1125, 2436});
    auto* bar = w.world.engine.createObject("Bar", &w.canvas->transform());
    auto* rect = bar->addComponent<plat::UIRect>();
    rect->setAnchorMin({0.0f, 1.0f});
    rect->setAnchorMax({1.0f, 1.0f});
    rect->setPivot({0.5f, 1.0f});
    rect->setSizeDelta({0.0f, 120.0f});
    // The bar is 120 high and hangs from 0, so this is -120. Lowering only the top edge to -44
    // leaves a height of 76.
    const float bottom = rect->offsetMin().y;
    auto* layout = bar->addComponent<UIRectLayout>();
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -44.0f);
    EXPECT_FLOAT_EQ(rect->offsetMin().y, bottom);
    // Hiding, showing and two more frames give the component chances to run again; a second inset
    // would read -88.
    bar->setActive(false);
    bar->setActive(true);
    w.world.frames(2);
    EXPECT_FLOAT_EQ(rect->offsetMax().y, -44.0f);
    EXPECT_TRUE(layout->enabled());
}

} // namespace
} // namespace pipette
