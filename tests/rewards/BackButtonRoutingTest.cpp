#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <type_traits>

#include "core/play/GamePlay.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/UISingletonScreen.h"
#include "platform/input/BackButton.h"
#include "platform/runtime/QuitRequest.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/sdk/TestAdScreen.h"
#include "rewards/bidding/CoinBidding.h"
#include "rewards/frames/ChallengeScreen.h"
#include "rewards/hall/MainScreen.h"
#include "rewards/results/FailScreen.h"
#include "rewards/results/PausedScreen.h"
#include "rewards/results/SuccScreen.h"
#include "rewards/shop/ShopScreen.h"
#include "rewards/skinreward/SkinReward.h"
#include "rewards/skins/SkinManager.h"
#include "support/RewardScenesWorld.h"

// Where one back press goes from each screen a player can stand on: the newest screen answers
// first; a pop-up with a way out takes that way, one whose way out has not shown yet keeps the
// press, a level in play pauses, a test ad hears nothing, and the hall with nothing over it
// ends the game.
namespace pipette {
namespace {

using BackWorld = test::RewardScenesWorld;

struct BackCase {
    const char* name;
    int level;
    // Brings the screen up as a player meets it; false if it never came.
    std::function<bool(BackWorld&)> open;
    // What the press did, beyond the pause and quit checks every case makes.
    std::function<void(BackWorld&)> after;
    bool pauses = false;
    bool quits = false;
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.name; }

bool BackPaused() { return UISingletonScreen<PausedScreen>::Instance.get() != nullptr; }
bool BackShown(const plat::Handle<plat::SceneObject>& o) { return o && o->activeInHierarchy(); }

// The level is solved and the bidding screen up; with `sold` the painting is sold and the
// no-thanks button has come.
bool BackOpenBidding(BackWorld& w, bool sold) {
    if (!w.settle()) return false;
    w.solved();
    w.ui().ShowCoinBidding();
    w.frames(1);
    if (sold) {
        w.tap("UIRoot/Popup/CoinBidding/Panel/OfferGroup/BtnAccept");
        w.seconds(2.1);
    }
    CoinBidding* b = w.engine().findComponent<CoinBidding>();
    return b && BackShown(b->BtnNoThank) == sold;
}

// The skin reward offering skin 5 after a solved level, with its cancel button once `waited`.
bool BackOpenSkinReward(BackWorld& w, bool waited) {
    if (!w.settle()) return false;
    w.solved();
    auto* offer = dynamic_cast<SkinReward*>(w.ui().ShowSkinReward());
    if (!offer) return false;
    offer->Setup(5);
    w.frames(1);
    if (waited) w.seconds(SkinReward::CancelDelay + 0.1);
    return BackShown(offer->BtnCancel) == waited;
}

// The level is solved and the reward scene of `Screen` (frame or gift box) is up with its
// no-thanks button.
template <class Screen>
bool BackOpenRewardScene(BackWorld& w) {
    if (!w.settle()) return false;
    w.solved();
    Screen* opened = nullptr;
    if constexpr (std::is_same_v<Screen, FrameScreen>)
        opened = w.openFrame();
    else
        opened = w.openGift();
    return opened && w.waitFor([&w] {
        Screen* s = w.engine().findComponent<Screen>();
        return s && BackShown(s->BtnNothank);
    });
}

// A pop-up whose way out has not shown yet is still up over the solved level 7.
template <class Screen>
void BackKeptThePress(BackWorld& w) {
    EXPECT_NE(w.engine().findComponent<Screen>(), nullptr);
    EXPECT_EQ(w.play().CurrentLevel, 7);
}

bool BackNextLevelStarted(BackWorld& w, int level) {
    return w.waitFor([&w, level] { return w.play().CurrentLevel == level + 1 && w.ready(); });
}

const BackCase kBackCases[] = {
    {"LevelInPlayPauses", 5, [](BackWorld& w) { return w.settle(); },
     [](BackWorld& w) {
         EXPECT_EQ(w.engine().time().timeScale(), 0.0f);
         EXPECT_EQ(w.play().CurrentLevel, 5);
     },
     true},
    {"PauseResumes", 5,
     [](BackWorld& w) {
         if (!w.settle()) return false;
         w.ui().ShowPausedScreen();
         w.frames(1);
         return BackPaused() && w.engine().time().timeScale() == 0.0f;
     },
     [](BackWorld& w) {
         EXPECT_EQ(w.engine().time().timeScale(), 1.0f);
         EXPECT_EQ(w.play().CurrentLevel, 5) << "the level goes on";
         EXPECT_TRUE(w.play().IsGameState());
     }},
    {"ShopCloses", 1,
     [](BackWorld& w) {
         if (!w.settle()) return false;
         w.tap("UIRoot/GameScreen/BottomBar/BtnSkin");
         return ShopScreen::Instance.get() != nullptr;
     },
     [](BackWorld& w) {
         EXPECT_EQ(ShopScreen::Instance.get(), nullptr);
         EXPECT_TRUE(w.play().IsGameState());
     }},
    {"SettingsClose", 5,
     [](BackWorld& w) {
         if (!w.settle()) return false;
         w.tap("UIRoot/GameScreen/TopBar/SafeArea/BtnSetting");
         return w.find("UIRoot/Top/SettingScreen") != nullptr;
     },
     [](BackWorld& w) {
         EXPECT_EQ(w.find("UIRoot/Top/SettingScreen"), nullptr);
         EXPECT_EQ(w.engine().time().timeScale(), 1.0f) << "game time runs again";
     }},
    {"RatePromptSaysLaterAndTheSuccessSequenceGoesOn", 5,
     [](BackWorld& w) {
         if (!w.settle()) return false;
         w.ui().ShowUIRate();
         w.frames(1);
         return w.find("UIRoot/Popup/UIRate") != nullptr;
     },
     [](BackWorld& w) {
         EXPECT_EQ(w.play().GameState, GameState::Result);
         EXPECT_EQ(w.find("UIRoot/Popup/UIRate"), nullptr);
     }},
    {"BiddingBeforeTheSaleKeepsThePress", 7, [](BackWorld& w) { return BackOpenBidding(w, false); },
     BackKeptThePress<CoinBidding>},
    {"BiddingSaysNoThanks", 7, [](BackWorld& w) { return BackOpenBidding(w, true); },
     [](BackWorld& w) {
         EXPECT_TRUE(BackNextLevelStarted(w, 7));
         EXPECT_EQ(w.engine().findComponent<CoinBidding>(), nullptr);
     }},
    {"FrameSaysNoThanks", 7, BackOpenRewardScene<FrameScreen>,
     [](BackWorld& w) {
         EXPECT_TRUE(BackNextLevelStarted(w, 7));
         EXPECT_FALSE(w.loaded("Frame"));
     }},
    {"GiftBoxSaysNoThanks", 7, BackOpenRewardScene<GiftBoxScreen>,
     [](BackWorld& w) {
         EXPECT_TRUE(BackNextLevelStarted(w, 7));
         EXPECT_FALSE(w.loaded("GifBox"));
     }},
    // Nothing in the game opens the failure screen: it is placed from its template, as the
    // result screens' tests do.
    {"FailSaysNoThanksAndRestarts", 7,
     [](BackWorld& w) {
         if (!w.settle()) return false;
         plat::SceneObject* o = w.place("UI/FailScreen", *w.ui().Top);
         FailScreen* f = o ? o->getComponent<FailScreen>() : nullptr;
         if (!f) return false;
         w.frames(1);
         f->Show(true);
         w.seconds(2.1);
         return BackShown(f->BtnNoThanks);
     },
     [](BackWorld& w) {
         EXPECT_EQ(w.progressionEvents({"Continue_get", "no", "7"}), 1);
         EXPECT_EQ(w.play().Score(), 0);
         EXPECT_TRUE(w.settle()) << "the level restarts";
     }},
    {"ChallengeIsSkippedAsNextDoes", 30,
     [](BackWorld& w) { return w.waitFor([&w] { return w.engine().findComponent<ChallengeScreen>() != nullptr; }); },
     [](BackWorld& w) {
         EXPECT_TRUE(w.waitFor([&w] { return w.play().CurrentLevel == 31; }));
         EXPECT_EQ(Game::User().LevelNum(), 31);
     }},
    {"SkinRewardBeforeItsCancelKeepsThePress", 7, [](BackWorld& w) { return BackOpenSkinReward(w, false); },
     BackKeptThePress<SkinReward>},
    {"SkinRewardIsCancelled", 7, [](BackWorld& w) { return BackOpenSkinReward(w, true); },
     [](BackWorld& w) {
         EXPECT_TRUE(BackNextLevelStarted(w, 7));
         EXPECT_FALSE(Game::SkinManager().GetSkinInfo(5)->IsUnlock) << "declined, the skin stays locked";
         EXPECT_EQ(Game::User().SkinRewardToPlayed.Value(), -1);
     }},
    {"TestAdHearsNothing", 5,
     [](BackWorld& w) {
         if (!w.settle()) return false;
         auto& overlay = w.ads();
         overlay.setAutoViewer(false);
         plat::TestAdOverlay::FullScreen ad;
         ad.network = "AdMob";
         ad.seconds = 30.0;
         overlay.open(std::move(ad));
         return overlay.current() != nullptr;
     },
     [](BackWorld& w) { EXPECT_NE(w.ads().current(), nullptr) << "an ad closes only by its own button"; }},
    {"HallLeavesTheGame", 5,
     [](BackWorld& w) {
         if (!w.settle()) return false;
         w.ui().ShowHallUI();
         w.frames(1);
         return w.ui().MainScreen->object().activeInHierarchy();
     },
     [](BackWorld& w) { EXPECT_NE(w.engine().service<plat::QuitRequest>().reason().find("hall"), std::string::npos); },
     false, true},
    {"HallUnderAPopupThatKeepsNoPressStays", 5,
     [](BackWorld& w) {
         if (!w.settle()) return false;
         w.ui().ShowHallUI();
         w.ui().ShowSuccScreen(); // a pop-up with no way out of its own for the back button
         w.frames(1);
         return UISingletonScreen<SuccScreen>::Instance.get() != nullptr;
     },
     [](BackWorld&) { EXPECT_NE(UISingletonScreen<SuccScreen>::Instance.get(), nullptr); }},
};

class BackButtonRouting : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackButtonRouting, OnePressDoesWhatTheScreenOnTopSays) {
    const BackCase& c = GetParam();
    BackWorld w(c.level);
    ASSERT_TRUE(c.open(w)) << "the screen did not come up";
    w.engine().service<plat::BackButton>().press();
    w.frames(2);
    EXPECT_EQ(BackPaused(), c.pauses);
    EXPECT_EQ(w.engine().service<plat::QuitRequest>().requested(), c.quits);
    c.after(w);
}

INSTANTIATE_TEST_SUITE_P(Screens, BackButtonRouting, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pipette
