/*
 * Sends pointer input to a button built from JSON content and checks what reaches its handlers.
 * Presses go through the fixture's router or its tap helper, the button decides whether they make
 * a click, and the calls listed in OnClick then land on a PointerLog that counts them. Other tests
 * follow the tint the button gives its image and the listeners added from code.
 */
#include <gtest/gtest.h>

#include "platform/base/Log.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIImage.h"
#include "support/UiFixture.h"

namespace pipette::test {
namespace {
using plat::UIButton;
using plat::UIImage;

// A canvas with a handler object and a 200 x 100 button in the middle of the screen whose
// content-written handlers call the handler object by name.
struct ButtonTest : UiFixture {
    PointerLog* handler = nullptr;
    UIButton* button = nullptr;
    void SetUp() override {
        UiFixture::SetUp();
        // Two calls on the same object, one without an argument and one passing 3, so both forms
        // of handler are covered.
        nlohmann::json onClick = {{{"target", {{"ref", "Handler"}}}, {"method", "OnClickThing"}},
                                  {{"target", {{"ref", "Handler"}}}, {"method", "OnClickStar"}, {"arg", 3}}};
        build({{"name", "Canvas"},
               {"components", {{{"type", "UICanvas"}}}},
               {"children",
                {{{"name", "Handler"}, {"components", {{{"type", "PointerLog"}}}}},
                 element("Reset", {0, 0}, {200, 100},
                         {{{"type", "UIImage"}}, {{"type", "UIButton"}, {"fields", {{"OnClick", onClick}}}}})}}});
        handler = get<PointerLog>("Canvas/Handler");
        button = get<UIButton>("Canvas/Reset");
        // A fatal failure in SetUp keeps the test body from running, so the tests may use both
        // pointers unchecked.
        ASSERT_TRUE(handler && button);
    }
};

TEST_F(ButtonTest, TapCallsTheHandlersByName) {
    tap({360, 640});
    EXPECT_EQ(handler->clicks, 1);
    EXPECT_EQ(handler->lastArg, 3);
}

// The button covers x 260..460 and y 590..690, so (360, 900) is off it and (400, 650) is on it.
// Only where the press began and where it ended matter, not the path between.
TEST_F(ButtonTest, ClickNeedsPressAndReleaseOnTheButton) {
    tap({360, 640}, {360, 900}); // pressed, then dragged off before release
    tap({360, 900}, {360, 640}); // pressed elsewhere
    EXPECT_EQ(handler->clicks, 0);
    // Dragging off and back on before the release still clicks.
    router().down({360, 640});
    router().drag({360, 900});
    router().drag({400, 650});
    router().up({400, 650});
    engine->runFrame();
    EXPECT_EQ(handler->clicks, 1);
}

TEST_F(ButtonTest, TintFollowsPressAndInteractable) {
    UIImage* image = get<UIImage>("Canvas/Reset");
    EXPECT_EQ(image->stateTint(), button->NormalColor);
    router().down({360, 640});
    engine->runFrame();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->stateTint(), button->PressedColor);
    router().drag({360, 900});
    engine->runFrame();
    EXPECT_EQ(image->stateTint(), button->NormalColor); // held, but the pointer left it
    router().up({360, 900});
    engine->runFrame();
    EXPECT_FALSE(button->isPressed());

    button->setInteractable(false);
    // No frame runs between setInteractable and this check, so the new tint has to be visible at
    // once.
    EXPECT_EQ(image->stateTint(), button->DisabledColor);
    // The state tint multiplies the image's own colour and does not replace it.
    EXPECT_EQ(image->drawColor(), image->color() * button->DisabledColor);
    tap({360, 640});
    EXPECT_EQ(handler->clicks, 0);
}

TEST_F(ButtonTest, MissingHandlerIsLoggedAndTheOthersStillRun) {
    // Put at the front on purpose: if a failed lookup ended the run through the list, the valid
    // calls behind it would not be made and clicks would stay 0.
    button->OnClick.insert(button->OnClick.begin(), plat::UIButtonCall{handler->object().handle(), "", "OnClickNothing", {}});
    plat::LogCapture log;
    tap({360, 640});
    EXPECT_TRUE(log.contains(plat::LogLevel::Error, "OnClickNothing"));
    EXPECT_EQ(handler->clicks, 1);
}

// Both listeners hear the first tap. After the owner is destroyed only the one registered without
// an owner hears the second, which gives 2 and 1.
TEST_F(ButtonTest, CodeListenersStopWithTheirOwner) {
    int heard = 0, orphan = 0;
    button->addListener([&] { ++heard; });
    PointerLog* owner = engine->createObject("Owner")->addComponent<PointerLog>();
    button->addListener([&] { ++orphan; }, owner);
    tap({360, 640});
    engine->destroy(&owner->object());
    tap({360, 640});
    EXPECT_EQ(heard, 2);
    EXPECT_EQ(orphan, 1);
}

} // namespace
} // namespace pipette::test
