#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/debug/DevOverlay.h"
#include "platform/input/PointerRouter.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICanvas.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "support/GameButton.h"
#include "support/TestEngine.h"

namespace {
using plat::DevOverlay;
using plat::DevPage;

// A phone-sized screen whose whole area is one game button counting the taps that reach it, and
// the overlay with one view: a section "Numbers" of two lines.
struct OverlayOverGame : pipette::test::TestEngine {
    OverlayOverGame() {
        pipette::test::addFullScreenGameButton(engine, [this] { ++gameTaps; });
        overlay().addView("Test", [](DevPage& page) {
            page.section("Numbers");
            page.line("one");
            page.line("two", DevPage::Tone::Dim);
        });
    }
    DevOverlay& overlay() { return engine.service<DevOverlay>(); }
    plat::PointerRouter& router() { return engine.service<plat::PointerRouter>(); }
    void tap(glm::vec2 p) {
        router().down(p);
        frames(1);
        router().up(p);
        frames(1);
    }
    glm::vec2 insideWindow() { return overlay().windowRect()->center(); }
    glm::vec2 belowWindow() { return {540.0f, 200.0f}; }
    int gameTaps = 0;
};

TEST(DevOverlay, TheToggleKeyOpensAndClosesIt) {
    OverlayOverGame w;
    EXPECT_FALSE(w.overlay().isOpen());
    EXPECT_FALSE(w.overlay().key("F12"));
    EXPECT_FALSE(w.overlay().isOpen());
    EXPECT_TRUE(w.overlay().key(DevOverlay::kToggleKey));
    EXPECT_TRUE(w.overlay().isOpen());
    w.frames(1);
    ASSERT_TRUE(w.overlay().windowRect());
    EXPECT_TRUE(w.overlay().textRect("one"));
    EXPECT_TRUE(w.overlay().key("F9"));
    EXPECT_FALSE(w.overlay().isOpen());
    EXPECT_FALSE(w.overlay().windowRect());
    EXPECT_FALSE(w.overlay().textRect("one"));
}

// Presses on the window are the overlay's with all that follows them; presses elsewhere, and a
// press that began on the game, reach the game; once closed it takes nothing.
TEST(DevOverlay, ItKeepsThePressesOnItsWindowFromTheGame) {
    OverlayOverGame w;
    w.overlay().open();
    w.frames(1);
    ASSERT_TRUE(w.overlay().windowRect());
    const plat::ScreenRect window = *w.overlay().windowRect();
    EXPECT_GT(window.min.y, 1000.0f) << "the window sits high on the screen";

    w.tap(w.insideWindow());
    EXPECT_EQ(w.gameTaps, 0) << "a tap on the overlay reached the game";
    w.tap(w.belowWindow());
    EXPECT_EQ(w.gameTaps, 1);

    w.router().down(w.belowWindow());
    w.frames(1);
    w.router().up(w.insideWindow());
    w.frames(1);
    EXPECT_EQ(w.gameTaps, 2) << "the game's own press lost its release";

    w.router().down(w.insideWindow());
    w.frames(1);
    w.router().drag(w.belowWindow());
    w.router().up(w.belowWindow());
    w.frames(1);
    EXPECT_EQ(w.gameTaps, 2) << "the release of the overlay's press reached the game";

    w.overlay().close();
    w.tap(window.center());
    EXPECT_EQ(w.gameTaps, 3);
}

// The GUI hears the taps it keeps: one on a section's header folds the section, one more unfolds
// it, also when the press and the release come in one frame.
TEST(DevOverlay, ATapOnASectionHeaderFoldsIt) {
    OverlayOverGame w;
    w.overlay().open();
    w.frames(1);
    ASSERT_TRUE(w.overlay().textRect("Numbers"));
    const glm::vec2 header = w.overlay().textRect("Numbers")->center();
    w.tap(header);
    w.frames(1);
    EXPECT_FALSE(w.overlay().textRect("one")) << "the section did not fold";
    w.router().down(header);
    w.router().up(header);
    w.frames(3);
    EXPECT_TRUE(w.overlay().textRect("one")) << "a quick tap was lost";
    EXPECT_EQ(w.gameTaps, 0);
}

// The wheel over the window scrolls a long page; elsewhere it is not the overlay's.
TEST(DevOverlay, TheWheelScrollsTheWindow) {
    OverlayOverGame w;
    w.overlay().addView("Long", [](DevPage& page) {
        page.section("Lines");
        for (int i = 0; i < 200; ++i) page.line("line " + std::to_string(i));
    });
    w.overlay().open("Long");
    w.frames(2);
    ASSERT_TRUE(w.overlay().textRect("Lines"));
    const float top = w.overlay().textRect("Lines")->center().y;
    EXPECT_FALSE(w.overlay().wheel(w.belowWindow(), -3.0f));
    EXPECT_TRUE(w.overlay().wheel(w.insideWindow(), -3.0f));
    w.frames(2);
    ASSERT_TRUE(w.overlay().textRect("Lines"));
    EXPECT_GT(w.overlay().textRect("Lines")->center().y, top + 100.0f) << "the page did not scroll up";
}

// A later view opens where asked; a view that fails says so in its own tab and the overlay goes on.
TEST(DevOverlay, ItOpensOnTheViewAskedForAndSurvivesAFailingView) {
    OverlayOverGame w;
    w.overlay().open("Broken");
    w.frames(1);
    EXPECT_TRUE(w.overlay().textRect("one")) << "the only view shows until the one asked for exists";
    const int broken =
        w.overlay().addView("Broken", [](DevPage&) { throw std::runtime_error("no facts"); });
    w.frames(2);
    EXPECT_FALSE(w.overlay().textRect("one"));
    EXPECT_TRUE(w.overlay().textRect("This view failed: no facts"));
    w.overlay().removeView(broken);
    w.frames(2);
    EXPECT_TRUE(w.overlay().textRect("one"));
}

} // namespace
