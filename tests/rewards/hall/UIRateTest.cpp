/*
 * Follows the rating prompt from a tap on a star, or on its way out, to the solved-level sequence.
 * A rating starts a timed routine that lights the stars one by one, then closes the prompt, opens
 * a store page for four stars or more and moves the game to its Result state. Closing by hand goes
 * to that state at once and ends the routine with the prompt. The tests therefore sample at chosen
 * moments and watch the opened links, the game state and the vibration count.
 */
#include <gtest/gtest.h>

#include "framework/ui/UIManager.h"
#include "platform/anim/StateAnimator.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/DeviceVibration.h"
#include "platform/system/UrlOpener.h"
#include "rewards/hall/UIRate.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

constexpr const char* kStars = "UIRoot/Popup/UIRate/Panel/Stars/Star";

class UIRateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.settle());
        world.ui().ShowUIRate();
        world.frames(1); // once after creation: the stars stand still
        auto* prompt = world.get<UIRate>("UIRoot/Popup/UIRate");
        ASSERT_NE(prompt, nullptr);
        // The prompt is destroyed during most of these tests. A handle turns false when that
        // happens, where the raw pointer would dangle.
        rate = prompt->handle<UIRate>();
        ASSERT_EQ(rate->Stars.size(), 5u);
    }
    // -1 once the prompt is gone.
    int litStars() {
        if (!rate) return -1;
        int n = 0;
        // A star counts as lit when its component is enabled, so an untouched prompt has five
        // stars and none lit.
        for (auto& s : rate->Stars) n += s->enabled() ? 1 : 0;
        return n;
    }
    const std::vector<std::string>& opened() { return world.engine().service<plat::UrlOpener>().opened(); }
    // Stars are numbered from 1 in the object paths, so the argument is also the rating given.
    void rateWith(int stars) { world.tap(std::string(kStars) + std::to_string(stars)); }

    test::ScreensWorld world;
    plat::Handle<UIRate> rate;
};

TEST_F(UIRateTest, ThreeStarsLightThreeAndOpenNoStorePage) {
    EXPECT_EQ(litStars(), 0);
    rateWith(3);
    world.seconds(0.55); // stars light 0.2 s apart
    EXPECT_EQ(litStars(), 3);
    // The game stays in play while the stars light up; the Result state comes after the routine's
    // last pause.
    EXPECT_TRUE(world.play().IsGameState());
    world.seconds(0.4);
    EXPECT_TRUE(opened().empty());
    EXPECT_EQ(world.play().GameState, GameState::Result);
}

TEST_F(UIRateTest, FourOrFiveStarsOpenTheStorePageOfThisPlatform) {
    struct Case {
        plat::DevicePlatform platform;
        std::string page; // empty: none
    };
    const std::string id = world.engine().service<plat::DeviceProfile>().packageId();
    // Android has to stay first, since the tapped rating further down is compared with cases[0].
    const Case cases[] = {
        {plat::DevicePlatform::Android, "https://play.google.com/store/apps/details?id=" + id},
        {plat::DevicePlatform::WindowsEditor, "https://play.google.com/store/apps/details?id=" + id},
        {plat::DevicePlatform::IPhone, "itms-apps://itunes.apple.com/app/" + id},
        {plat::DevicePlatform::Desktop, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(plat::DeviceProfile::nameOf(c.platform));
        world.engine().service<plat::DeviceProfile>().setPlatform(c.platform);
        EXPECT_EQ(UIRate::StorePage(), c.page);
    }
    // The loop leaves the platform on Desktop, which has no store page, so a rating there would
    // have nothing to open.
    world.engine().service<plat::DeviceProfile>().setPlatform(plat::DevicePlatform::Android);
    rateWith(4);
    // This moment falls between the fourth star and the closing: all four are lit, yet no page has
    // been opened.
    world.seconds(0.9);
    EXPECT_EQ(litStars(), 4);
    EXPECT_TRUE(opened().empty());
    world.seconds(0.3); // 0.3 s after the last star
    EXPECT_EQ(litStars(), -1);
    ASSERT_EQ(opened().size(), 1u);
    EXPECT_EQ(opened()[0], cases[0].page);
    EXPECT_EQ(world.play().GameState, GameState::Result);
}

TEST_F(UIRateTest, ASecondRatingIsIgnored) {
    rateWith(5);
    // A second tap that was accepted could start another routine and open another page; five lit
    // stars and a single opened page show that it did not.
    rateWith(1);
    world.seconds(0.9);
    EXPECT_EQ(litStars(), 5);
    world.seconds(0.5);
    EXPECT_EQ(opened().size(), 1u);
}

TEST_F(UIRateTest, RatingAndClosingTogetherMakeOneSuccessSequence) {
    rateWith(2);
    // Called while the star routine is still running, so two ways to the success sequence compete.
    // Closing wins at once, and the single vibration counted later shows that the sequence did not
    // run twice.
    rate->OnClickClose();
    EXPECT_EQ(world.play().GameState, GameState::Result);
    world.frames(1);
    EXPECT_EQ(world.find("UIRoot/Popup/UIRate"), nullptr); // cleared with the pop-ups, its stars with it
    world.seconds(2.0); // past the star routine's end, had it lived
    EXPECT_EQ(world.engine().service<plat::DeviceVibration>().count(), 1); // one solved-level shake
    EXPECT_TRUE(opened().empty());
}

TEST_F(UIRateTest, NotNowHandsOverToTheSuccessSequence) {
    world.tap("UIRoot/Popup/UIRate/Panel/BtnLater");
    EXPECT_EQ(world.play().GameState, GameState::Result);
    // The prompt is already gone after the tap, without a further wait, and the two seconds that
    // follow would expose a store page opened late.
    EXPECT_EQ(litStars(), -1);
    world.seconds(2.0);
    EXPECT_TRUE(opened().empty());
}

} // namespace
} // namespace pipette
