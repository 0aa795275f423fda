#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <type_traits>

#include "ads/mediator/Ads.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/utils/RandomTools.h"
#include "platform/anim/StateAnimator.h"
#include "platform/base/GlobalRandom.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIText.h"
#include "rewards/bidding/CoinBidding.h"
#include "rewards/hall/CoinUI.h"
#include "rewards/reward/RewardProgress.h"
#include "rewards/skins/SkinManager.h"
#include "support/RewardScreens.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

using Json = nlohmann::json;

constexpr int kBidLevel = 7; // points +17
const std::string kBiddingPanel = "UIRoot/Popup/CoinBidding/Panel/";

template <class T>
bool onScreen(const plat::Handle<T>& c) {
    if constexpr (std::is_same_v<T, plat::SceneObject>)
        return c && c->activeInHierarchy();
    else
        return c && c->object().activeInHierarchy();
}
bool inPool(const std::vector<std::string>& pool, const std::string& s) {
    return std::find(pool.begin(), pool.end(), s) != pool.end();
}

// The bidding screen as the coin reward hands over to it, on level 7, optionally with ads that
// follow an SDK profile. With ads, the level has been played for a few seconds first, as a
// player would, so the networks have had time to load their videos.
class CoinBiddingTest : public ::testing::Test {
protected:
    CoinBidding& open(Json profile = nullptr, int points = 0, double played = 3.0) {
        world.reset(); // one game at a time
        const bool ads = profile.is_object();
        world = std::make_unique<test::ScreensWorld>(kBidLevel, false, std::move(profile));
        EXPECT_TRUE(world->started && world->settle());
        if (ads) world->seconds(played);
        Game::User().Points.Value(points);
        test::enterRewards(*world);
        world->ui().ShowCoinBidding();
        world->frames(1);
        bidding = test::findScreen<CoinBidding>(*world)->handle<CoinBidding>();
        return *bidding;
    }
    void tap(const std::string& path) { world->tap(kBiddingPanel + path); }
    void nextOffer() {
        tap("OfferGroup/BtnNextOffer");
        world->seconds(0.5);
    }
    // Sells to the client at `index` and waits for the no-thanks button.
    void sellTo(int index) {
        for (int i = 0; i < index; ++i) nextOffer();
        tap("OfferGroup/BtnAccept");
        world->seconds(2.1);
    }
    // The round trip of a video: loading, playing and the callback, whatever the viewer does.
    void sitThroughAd() { world->seconds(6.0); }
    int coins() { return Game::User().Coins.Value(); }
    bool frameSceneAsked() { return !world->ui().CoinUi->object().activeSelf(); } // it hides the counter
    int progression(const std::vector<std::string>& parts) { return world->progressionEvents(parts); }

    std::unique_ptr<test::ScreensWorld> world;
    plat::Handle<CoinBidding> bidding;
};

TEST_F(CoinBiddingTest, BidsRiseFromClientToClientAndTheBestOfferBeatsThemAllOverManySeeds) {
    open();
    std::set<int> firsts, seconds, thirds;
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        plat::GlobalRandom::seed(seed);
        RandomTools::Rand().reseed(seed);
        plat::SceneObject* placed = world->place("UI/CoinBidding", *world->ui().Top);
        world->frames(1);
        const CoinBidding& b = *placed->getComponent<CoinBidding>();
        const std::vector<int>& bids = b.Bids();
        ASSERT_EQ(bids.size(), 4u);
        SCOPED_TRACE(testing::Message() << "seed " << seed << ": " << bids[0] << " " << bids[1] << " " << bids[2] << " " << bids[3]);
        EXPECT_TRUE(bids[0] >= 300 && bids[0] <= 340);
        EXPECT_TRUE(bids[1] - bids[0] >= 1 && bids[1] - bids[0] <= 20);
        EXPECT_TRUE(bids[2] >= 400 && bids[2] <= 450);
        EXPECT_EQ(bids[3], bids[2] + 100);
        EXPECT_GT(bids[3], *std::max_element(bids.begin(), bids.begin() + 3));
        EXPECT_EQ(b.CoinText->text(), std::to_string(bids[0]));
        firsts.insert(bids[0]);
        seconds.insert(bids[1] - bids[0]);
        thirds.insert(bids[2]);
        // Three different clients, each from the pool; the first one is on show.
        const std::vector<std::string>& clients = b.ClientSprites();
        ASSERT_EQ(clients.size(), 3u);
        EXPECT_EQ(std::set<std::string>(clients.begin(), clients.end()).size(), 3u);
        for (const std::string& c : clients) EXPECT_TRUE(inPool(b.PersonSprites, c)) << c;
        EXPECT_EQ(b.Person->sprite(), clients[0]);
        world->engine().destroy(placed);
    }
    // Every range is inclusive at both ends.
    EXPECT_TRUE(firsts.count(300) && firsts.count(340));
    EXPECT_TRUE(seconds.count(1) && seconds.count(20));
    EXPECT_TRUE(thirds.count(400) && thirds.count(450));
}

TEST_F(CoinBiddingTest, TheClientsComeInTurnWithTheirButtonsCommentsAndRatings) {
    CoinBidding& b = open();
    EXPECT_EQ(progression({"bid", "7"}), 1);
    EXPECT_FALSE(onScreen(b.BtnNoThank) || onScreen(b.CrashSold) || onScreen(b.RewardProgress));
    const std::vector<std::string>* pools[] = {&b.BadWords, &b.AverageWords, &b.GoodWords};
    for (int client = 0; client < 3; ++client) {
        SCOPED_TRACE("client " + std::to_string(client + 1));
        if (client > 0) {
            nextOffer();
            EXPECT_EQ(progression({"next", "next" + std::to_string(client), "7"}), 1);
        }
        EXPECT_EQ(b.CoinIndex(), client);
        EXPECT_EQ(b.ClientText->text(), "Client  " + std::to_string(client + 1) + "/3");
        EXPECT_EQ(onScreen(b.BtnNextOffer), client < 2);
        EXPECT_EQ(onScreen(b.BtnBestOffer), client == 2);
        EXPECT_EQ(b.Anim->currentState(0), client == 0 ? "Show" : "Show2");
        EXPECT_EQ(b.Person->sprite(), b.ClientSprites()[static_cast<size_t>(client)]);
        EXPECT_TRUE(inPool(*pools[client], b.WordText->text())) << b.WordText->text();
        EXPECT_EQ(b.CoinText->text(), std::to_string(b.Bids()[static_cast<size_t>(client)]));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(onScreen(b.EvaluateTexts[static_cast<size_t>(i)]), i == client) << i;
    }
}

// Accepting sells for the client's bid; no thanks shows two seconds later and claims exactly the
// sale: the coins fly for 1.3 s, then the points bar runs and the next level follows.
TEST_F(CoinBiddingTest, NoThanksClaimsTheBidThatWasAccepted) {
    for (int client = 0; client < 3; ++client) {
        SCOPED_TRACE("client " + std::to_string(client + 1));
        CoinBidding& b = open(nullptr, 40);
        for (int i = 0; i < client; ++i) nextOffer();
        const int bid = b.Bids()[static_cast<size_t>(client)];
        tap("OfferGroup/BtnAccept");
        EXPECT_EQ(b.SoldCoin(), bid);
        EXPECT_EQ(b.SoldCoinText->text(), "+" + std::to_string(bid));
        EXPECT_EQ(b.Anim->currentState(0), "Sold");
        world->seconds(1.9);
        EXPECT_FALSE(onScreen(b.BtnNoThank));
        EXPECT_TRUE(onScreen(b.BtnDoubleOffer));
        EXPECT_FALSE(onScreen(b.BtnNextOffer) || onScreen(b.BtnBestOffer));
        world->seconds(0.2);
        EXPECT_TRUE(onScreen(b.BtnNoThank));

        tap("SoldGroup/BtnNoThank");
        EXPECT_EQ(progression({"double_get", "no", "7"}), 1);
        EXPECT_FALSE(b.BtnClaim || b.CrashSold);
        EXPECT_TRUE(onScreen(b.CashFly));
        world->seconds(1.2);
        EXPECT_EQ(coins(), 0);
        world->seconds(0.15);
        EXPECT_EQ(coins(), bid);
        EXPECT_TRUE(onScreen(b.RewardProgress));
        EXPECT_EQ(Game::User().Points.Value(), 57);
        ASSERT_TRUE(world->settle());
        EXPECT_EQ(world->play().CurrentLevel, kBidLevel + 1);
        EXPECT_EQ(coins(), bid);
    }
}

TEST_F(CoinBiddingTest, TheDoubleOfferVideoPaysExactlyTwiceTheSale) {
    CoinBidding& b = open(test::rewardAdsProfile(1.0));
    sellTo(1);
    const int sale = b.SoldCoin();
    tap("SoldGroup/BtnClaim/BtnDoubleOffer");
    EXPECT_EQ(progression({"double_get", "video", "7"}), 1);
    sitThroughAd();
    EXPECT_EQ(progression({"double", "7"}), 1);
    EXPECT_EQ(Ads::Instance->LastRewardVideoLevel, kBidLevel);
    EXPECT_EQ(coins(), 2 * sale);
    ASSERT_TRUE(world->settle());
    EXPECT_EQ(coins(), 2 * sale);
    EXPECT_EQ(world->play().CurrentLevel, kBidLevel + 1);
}

TEST_F(CoinBiddingTest, TheBestOfferVideoSellsForTheThirdBidPlusAHundred) {
    CoinBidding& b = open(test::rewardAdsProfile(1.0));
    nextOffer();
    nextOffer();
    tap("OfferGroup/BtnBestOffer");
    EXPECT_EQ(progression({"best_get", "video", "7"}), 1);
    sitThroughAd();
    EXPECT_EQ(b.SoldCoin(), b.Bids()[2] + 100);
    EXPECT_EQ(b.SoldCoinText->text(), "+" + std::to_string(b.Bids()[3]));
    EXPECT_EQ(b.Anim->currentState(0), "Sold");
    EXPECT_TRUE(onScreen(b.BtnNoThank));
    tap("SoldGroup/BtnNoThank");
    world->seconds(1.5);
    EXPECT_EQ(coins(), b.Bids()[3]);
}

// A video given up half way or never filled grants nothing: the screen stays as it was, and
// the player can still accept, or decline the double offer.
TEST_F(CoinBiddingTest, AVideoThatFailsOrClosesEarlyLeavesTheScreenAsItWas) {
    struct Case {
        double fill, watchRate;
    };
    for (const Case c : {Case{1.0, 0.0}, Case{0.0, 1.0}}) {
        SCOPED_TRACE("fill " + std::to_string(c.fill) + " watched " + std::to_string(c.watchRate));
        CoinBidding& b = open(test::rewardAdsProfile(c.fill, c.watchRate));
        nextOffer();
        nextOffer();
        const std::string word = b.WordText->text();
        tap("OfferGroup/BtnBestOffer");
        sitThroughAd();
        EXPECT_EQ(b.SoldCoin(), 0);
        EXPECT_EQ(b.CoinIndex(), 2);
        EXPECT_EQ(b.WordText->text(), word);
        EXPECT_EQ(b.Anim->currentState(0), "Show2");
        EXPECT_TRUE(onScreen(b.BtnBestOffer));
        // Pressed again, it fails again; accepting still sells to the third client.
        tap("OfferGroup/BtnBestOffer");
        sitThroughAd();
        EXPECT_EQ(b.SoldCoin(), 0);
        EXPECT_EQ(progression({"best_get", "video", "7"}), 2);
        tap("OfferGroup/BtnAccept");
        world->seconds(2.1);
        EXPECT_EQ(b.SoldCoin(), b.Bids()[2]);

        tap("SoldGroup/BtnClaim/BtnDoubleOffer");
        sitThroughAd();
        EXPECT_TRUE(b.BtnClaim && onScreen(b.BtnDoubleOffer) && onScreen(b.BtnNoThank));
        EXPECT_FALSE(onScreen(b.CashFly));
        EXPECT_EQ(progression({"double", "7"}), 0);
        EXPECT_EQ(coins(), 0);
        tap("SoldGroup/BtnNoThank");
        world->seconds(1.5);
        EXPECT_EQ(coins(), b.Bids()[2]);
    }
}

// A fast second press: "no thanks" right after the double-offer button, before its video came
// up. The sale is claimed once, whatever the video does afterwards.
TEST_F(CoinBiddingTest, TheSaleIsClaimedOnceWhenBothClaimButtonsArePressed) {
    CoinBidding& b = open(test::rewardAdsProfile(1.0));
    sellTo(0);
    const int sale = b.SoldCoin();
    tap("SoldGroup/BtnClaim/BtnDoubleOffer");
    b.OnClickNoThank(); // the tap would go to the ad once it is up
    EXPECT_TRUE(b.Claimed());
    // The video comes up over the coins' flight (which stands still under it) and is watched
    // to the end: granted, but the claim has begun and pays the sale alone.
    sitThroughAd();
    world->seconds(1.4);
    EXPECT_EQ(coins(), sale);
    world->seconds(1.0);
    EXPECT_EQ(coins(), sale);
    ASSERT_TRUE(world->settle());
    EXPECT_EQ(world->play().CurrentLevel, kBidLevel + 1);
    world->seconds(3.0);
    EXPECT_EQ(world->play().CurrentLevel, kBidLevel + 1);
    EXPECT_EQ(coins(), sale);
}

TEST_F(CoinBiddingTest, NoThanksPlaysADueInterstitialBeforeTheClaim) {
    // Interstitials from level 3 on, five seconds apart; the game has run for six.
    CoinBidding& b = open(test::rewardAdsProfile(0.0, 1.0, 1.0, "5"), 0, 6.0);
    sellTo(0);
    const int sale = b.SoldCoin();
    tap("SoldGroup/BtnNoThank");
    world->seconds(2.0); // the ad is playing
    EXPECT_TRUE(b.BtnClaim); // the claim waits for it
    EXPECT_EQ(coins(), 0);
    sitThroughAd();
    EXPECT_EQ(progression({"ReplayPage", "carry", "7"}), 1);
    EXPECT_EQ(coins(), sale);
}

TEST_F(CoinBiddingTest, WithEveryFrameWonTheBarIsSkippedAndTheNextLevelFollowsTheCoins) {
    CoinBidding& b = open(nullptr, 40);
    Game::SkinManager().CurrentFrame.Value(4);
    sellTo(0);
    tap("SoldGroup/BtnNoThank");
    world->seconds(1.25);
    EXPECT_EQ(coins(), 0);
    world->frames(4); // 1.3 s (and a frame for rounding): paid
    EXPECT_EQ(coins(), b.Bids()[0]);
    world->frames(8);
    EXPECT_FALSE(onScreen(b.RewardProgress));
    EXPECT_FALSE(world->play().IsResetting());
    EXPECT_EQ(world->play().CurrentLevel, kBidLevel);
    world->frames(6); // 0.2 s after the coins: the next level is on its way, and the pop-up goes
    EXPECT_TRUE(world->play().IsResetting() || world->play().CurrentLevel == kBidLevel + 1);
    EXPECT_EQ(Game::User().Points.Value(), 40);
}

TEST_F(CoinBiddingTest, ABarThatReachesAHundredOpensTheFrameSceneInsteadOfTheNextLevel) {
    CoinBidding& b = open(nullptr, 90);
    sellTo(0);
    const int sale = b.SoldCoin();
    tap("SoldGroup/BtnNoThank");
    world->seconds(1.35);
    EXPECT_EQ(Game::User().Points.Value(), 0);
    world->seconds(0.5);
    EXPECT_EQ(b.RewardProgress->ProgressText->text(), "100%");
    world->seconds(0.5);
    EXPECT_FALSE(bidding);
    EXPECT_TRUE(frameSceneAsked());
    EXPECT_EQ(world->play().GameState, GameState::Result);
    EXPECT_EQ(coins(), sale);
}

} // namespace
} // namespace pipette
