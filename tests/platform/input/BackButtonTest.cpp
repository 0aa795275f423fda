/*
 * Checks how back-button presses travel through the stacked handlers. The fixture registers
 * handlers that write their name to one shared list, so the order of that list is the order in
 * which they were asked. A press is only queued until a frame runs, and the tests therefore always
 * run a frame between pressing and reading the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "platform/input/BackButton.h"
#include "support/UiFixture.h"

namespace pipette::test {
namespace {

// Three screens stacked as they opened: the game (added first), a pop-up over it and a dialog
// over that. Each notes when the back button reaches it and says whether it takes the press.
struct BackStackTest : UiFixture {
    plat::BackButton& back() { return engine->service<plat::BackButton>(); }
    // Returns the id from add(), which remove() needs later. With an owner given, the handler
    // depends on that component's object being active and alive.
    int open(const std::string& name, bool takes, const plat::Component* owner = nullptr) {
        return back().add(
            [this, name, takes] {
                heard.push_back(name);
                return takes;
            },
            owner);
    }
    // Clears the list first, so the result holds only the handlers reached by this press.
    std::vector<std::string> pressOnce() {
        heard.clear();
        back().press();
        engine->runFrame();
        return heard;
    }
    std::vector<std::string> heard;
};

TEST_F(BackStackTest, TheNewestHandlerAnswersFirstAndADeclinedPressGoesOnDown) {
    open("game", true);
    const int popup = open("popup", false);
    open("dialog", true);
    back().press();
    EXPECT_EQ(back().pendingPresses(), 1);
    EXPECT_TRUE(heard.empty()) << "a press waits for the next input phase";
    engine->runFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"dialog"}));
    EXPECT_EQ(back().pendingPresses(), 0);

    // Relies on ids being handed out in sequence: the dialog was added right after the pop-up, so
    // its id is one higher.
    back().remove(popup + 1); // the dialog closes
    EXPECT_EQ(pressOnce(), (std::vector<std::string>{"popup", "game"}));
}

TEST_F(BackStackTest, AnOwnerThatIsHiddenIsSkippedAndOneThatIsGoneIsDropped) {
    plat::SceneObject* screen = engine->createObject("Screen");
    auto* owner = screen->addComponent<PointerLog>();
    open("game", true);
    open("screen", true, owner);
    screen->setActive(false);
    EXPECT_EQ(pressOnce(), (std::vector<std::string>{"game"}));
    screen->setActive(true);
    EXPECT_EQ(pressOnce(), (std::vector<std::string>{"screen"}));
    engine->destroy(screen);
    engine->runFrame();
    EXPECT_EQ(pressOnce(), (std::vector<std::string>{"game"}));
    EXPECT_EQ(back().handlerCount(), 1u);
}

TEST_F(BackStackTest, HandlersMayCloseThemselvesAndPressAgainWhichWaitsAFrame) {
    int self = 0;
    open("game", true);
    // Captures self by reference because the id is known only once add() has returned, while the
    // handler runs later, during a frame.
    self = back().add([this, &self] {
        heard.push_back("closing");
        back().remove(self);
        back().press(); // and hands a press to what was under it
        return true;
    });
    EXPECT_EQ(pressOnce(), (std::vector<std::string>{"closing"}));
    EXPECT_EQ(back().pendingPresses(), 1);
    heard.clear();
    engine->runFrame();
    EXPECT_EQ(heard, (std::vector<std::string>{"game"}));
}

TEST_F(BackStackTest, APressNobodyTakesIsOnlyLogged) {
    open("declines", false);
    plat::LogCapture log;
    EXPECT_EQ(pressOnce(), (std::vector<std::string>{"declines"}));
    EXPECT_TRUE(log.contains(plat::LogLevel::Info, "back button: nothing on screen takes it"));
}

} // namespace
} // namespace pipette::test
