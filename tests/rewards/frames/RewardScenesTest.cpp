#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/UIManager.h"
#include "platform/input/PointerRouter.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/UICanvas.h"
#include "rewards/hall/SettingScreen.h"
#include "rewards/frames/FrameScreen.h"
#include "rewards/frames/GiftBoxScreen.h"
#include "rewards/skins/SkinManager.h"
#include "support/RewardScenesWorld.h"

namespace pipette {
namespace {

using test::RewardScenesWorld;

// What the frame reward and the gift box have in common, for both.
struct RewardSceneCase {
    const char* scene;
    bool frame;
    const char* event; // the screen's analytics event: video or no
    float closeSeconds;
};
const RewardSceneCase kRewardScenes[] = {{"Frame", true, "skin_get", FrameScreen::NextLevelDelay},
                                         {"GifBox", false, "gift_get", GiftBoxScreen::NextLevelDelay}};

RewardSceneScreen* openScene(RewardScenesWorld& w, const RewardSceneCase& c) {
    w.solved();
    return c.frame ? static_cast<RewardSceneScreen*>(w.openFrame()) : w.openGift();
}

std::string button(const RewardSceneCase& c, const char* name) {
    return std::string(c.frame ? RewardScenesWorld::FrameButtons : RewardScenesWorld::GiftButtons) + name;
}

bool shown(const plat::Handle<plat::SceneObject>& o) { return o && o->activeInHierarchy(); }

TEST(RewardScenes, NoThanksIsHiddenForTheFirstTwoSeconds) {
    for (const RewardSceneCase& c : kRewardScenes) {
        SCOPED_TRACE(c.scene);
        RewardScenesWorld w;
        ASSERT_TRUE(w.settle());
        RewardSceneScreen* screen = openScene(w, c);
        ASSERT_NE(screen, nullptr);
        EXPECT_FALSE(shown(screen->BtnNothank));
        EXPECT_TRUE(shown(screen->BtnCet));
        w.seconds(1.9);
        EXPECT_FALSE(shown(screen->BtnNothank));
        w.seconds(0.2);
        EXPECT_TRUE(shown(screen->BtnNothank));
    }
}

// A video that is given up or never served grants nothing: the screen stays as it was, the
// player may try again, and no-thanks still leads on.
TEST(RewardScenes, ARefusedVideoChangesNothingAndTheScreenStaysUsable) {
    struct VideoCase {
        const char* viewer;
        double fill;
    };
    for (const VideoCase v : {VideoCase{"closeEarly", 1.0}, VideoCase{"watch", 0.0}})
        for (const RewardSceneCase& c : kRewardScenes) {
            SCOPED_TRACE(std::string(c.scene) + " " + v.viewer + " fill " + std::to_string(v.fill));
            RewardScenesWorld w(7, test::quickAds(v.viewer, v.fill));
            ASSERT_TRUE(w.settleWithAds());
            const int coins = Game::User().Coins.Value();
            RewardSceneScreen* screen = openScene(w, c);
            ASSERT_NE(screen, nullptr);
            w.seconds(2.1);
            const int opened = w.ads().openedCount();
            for (int attempt = 0; attempt < 2; ++attempt) {
                w.tap(button(c, "BtnCet"));
                EXPECT_TRUE(screen->AskingVideo());
                w.seconds(1.0);
                ASSERT_TRUE(w.adsGone());
                w.seconds(1.5);
                EXPECT_FALSE(screen->AskingVideo());
                EXPECT_FALSE(screen->Decided());
                EXPECT_TRUE(shown(screen->BtnCet));
                EXPECT_TRUE(shown(screen->BtnNothank));
            }
            // Given up, the video was on screen both times; never served, it never was.
            EXPECT_EQ(w.ads().openedCount(), opened + (v.fill > 0 ? 2 : 0));
            EXPECT_EQ(w.progressionEvents({c.event, "video", "7"}), 0);
            EXPECT_EQ(Game::SkinManager().CurrentFrame.Value(), 1);
            EXPECT_EQ(Game::User().Coins.Value(), coins);

            w.tap(button(c, "BtnNothank"));
            ASSERT_TRUE(w.settle());
            EXPECT_FALSE(w.loaded(c.scene));
            EXPECT_EQ(w.play().CurrentLevel, 8);
            EXPECT_EQ(w.progressionEvents({c.event, "no", "7"}), 1);
            EXPECT_EQ(Game::SkinManager().CurrentFrame.Value(), 1);
            EXPECT_EQ(Game::User().Coins.Value(), coins);
        }
}

// No-thanks plays "Close" and moves on after the screen's delay: straight away when no
// interstitial is due, after it (and reporting it) when one is.
TEST(RewardScenes, NoThanksClosesTheSceneAfterItsDelayAndTheInterstitialWhenOneIsDue) {
    for (bool due : {false, true})
        for (const RewardSceneCase& c : kRewardScenes) {
            SCOPED_TRACE(std::string(c.scene) + (due ? " interstitial due" : " no interstitial"));
            RewardScenesWorld w(7, test::quickAds("watch", 1.0, due ? "5" : "1000"));
            ASSERT_TRUE(w.settle());
            w.seconds(6); // past the pacing interval when it is five seconds
            RewardSceneScreen* screen = openScene(w, c);
            ASSERT_NE(screen, nullptr);
            w.seconds(2.1);
            const int opened = w.ads().openedCount();
            w.tap(button(c, "BtnNothank"));
            EXPECT_TRUE(screen->Anim->isInState("Close"));
            w.seconds(c.closeSeconds - 0.05);
            EXPECT_EQ(w.progressionEvents({c.event, "no", "7"}), 0);
            w.seconds(0.1);
            EXPECT_EQ(w.progressionEvents({c.event, "no", "7"}), 1);
            if (due) {
                ASSERT_TRUE(w.adShown());
                EXPECT_TRUE(w.loaded(c.scene)) << "the scene waits for the interstitial";
                ASSERT_TRUE(w.adsGone());
            }
            ASSERT_TRUE(w.settle());
            EXPECT_FALSE(w.loaded(c.scene));
            EXPECT_EQ(w.play().CurrentLevel, 8);
            EXPECT_EQ(w.ads().openedCount(), opened + (due ? 1 : 0));
            EXPECT_EQ(w.progressionEvents({"ReplayPage", "carry", "7"}), due ? 1 : 0);
            // Declining changed nothing else.
            EXPECT_EQ(w.progressionEvents({c.event, "video", "7"}), 0);
            EXPECT_EQ(Game::SkinManager().CurrentFrame.Value(), 1);
        }
}

// The scenes' canvases lie over the whole main UI, settings screen included: every point of the
// screen takes the pointer to the scene (or to a test ad's canvas above it), so a tap where a
// main-scene button lies under the scene never reaches that button.
TEST(RewardScenes, TheScenesTakeEveryTapAboveTheMainUI) {
    for (const RewardSceneCase& c : kRewardScenes) {
        SCOPED_TRACE(c.scene);
        RewardScenesWorld w;
        ASSERT_TRUE(w.settle());
        w.ui().ShowSettingScreen();
        w.seconds(0.5);
        ASSERT_NE(w.engine().findComponent<SettingScreen>(), nullptr);
        ASSERT_NE(openScene(w, c), nullptr);
        w.seconds(0.5);
        const int scene = w.engine().sceneId(c.scene);
        const glm::ivec2 size = w.engine().service<plat::Screen>().size();
        auto& router = w.engine().service<plat::PointerRouter>();
        int points = 0;
        for (int y = 10; y < size.y; y += 97)
            for (int x = 10; x < size.x; x += 53) {
                plat::SceneObject* hit = router.hitTest(glm::vec2(x, y));
                ASSERT_NE(hit, nullptr);
                const plat::UICanvas* canvas = hit->getComponentInParent<plat::UICanvas>();
                ASSERT_NE(canvas, nullptr);
                EXPECT_TRUE(hit->scene() == scene || canvas->sortingOrder() > 10) << hit->name() << " at " << x << "," << y;
                ++points;
            }
        EXPECT_GT(points, 300);
        w.tap("UIRoot/Top/SettingScreen/Panel/BtnClose");
        w.seconds(0.5);
        EXPECT_NE(w.engine().findComponent<SettingScreen>(), nullptr);
    }
}

} // namespace
} // namespace pipette
