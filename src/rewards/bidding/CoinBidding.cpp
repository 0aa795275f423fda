/*
 * Runs the sale from the first bid to the next level. onStart draws the clients and bids,
 * ShowClient shows the one at m_coinIndex, and a press moves that index on or leads to Sell, which
 * only records the price in m_soldCoin. Money moves later: Claim lets one claim through per screen
 * and starts ClaimCo, which pays the wallet and hands over to the points bar or GoOn. Ad callbacks
 * rejoin this path through a handle, since the screen may be gone.
 */
#include "rewards/bidding/CoinBidding.h"

#include <cassert>
#include <type_traits>

#include "ads/mediator/Ads.h"
#include "analytics/wrapper/GAWrapper.h"
#include "core/play/GamePlay.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/utils/RandomTools.h"
#include "platform/anim/StateAnimator.h"
#include "platform/base/GlobalRandom.h"
#include "platform/base/Log.h"
#include "platform/input/BackButton.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIText.h"
#include "rewards/frames/GiftBoxScreen.h"
#include "rewards/skinreward/SkinRewardOffer.h"
#include "rewards/reward/RewardProgress.h"
#include "rewards/skins/SkinManager.h"

namespace pipette {

namespace {

// Without a play controller the level counts as 1, so the reports still carry a number.
int BidLevel() {
    const GamePlay* play = GamePlay::Instance.get();
    return play ? play->CurrentLevel : 1;
}

// A uniform draw from lo to hi, both included.
int DrawBetween(int lo, int hi) { return plat::GlobalRandom::range(lo, hi + 1); }

// Switches the whole scene object, also when the handle is to one of its components. An empty
// handle does nothing, so callers need no check of their own.
template <class T>
void SetShown(const plat::Handle<T>& o, bool shown) {
    if (!o) return;
    if constexpr (std::is_same_v<T, plat::SceneObject>)
        o->setActive(shown);
    else
        o->object().setActive(shown);
}

bool Granted(bool isReqSucc, bool isRewarded) { return isReqSucc && isRewarded; }

} // namespace

PLAT_DEFINE_COMPONENT(CoinBidding)

void CoinBidding::describe(plat::ClassBuilder<CoinBidding>& c) {
    c.field("Anim", &CoinBidding::Anim)
        .field("BtnNextOffer", &CoinBidding::BtnNextOffer)
        .field("BtnBestOffer", &CoinBidding::BtnBestOffer)
        .field("BtnDoubleOffer", &CoinBidding::BtnDoubleOffer)
        .field("BtnClaim", &CoinBidding::BtnClaim)
        .field("BtnNoThank", &CoinBidding::BtnNoThank)
        .field("ClientText", &CoinBidding::ClientText)
        .field("Person", &CoinBidding::Person)
        .field("WordText", &CoinBidding::WordText)
        .field("PersonSprites", &CoinBidding::PersonSprites)
        .field("BadWords", &CoinBidding::BadWords)
        .field("AverageWords", &CoinBidding::AverageWords)
        .field("GoodWords", &CoinBidding::GoodWords)
        .field("EvaluateTexts", &CoinBidding::EvaluateTexts)
        .field("CoinText", &CoinBidding::CoinText)
        .field("SoldCoinText", &CoinBidding::SoldCoinText)
        .field("CashFly", &CoinBidding::CashFly)
        .field("RewardProgress", &CoinBidding::RewardProgress)
        .field("CrashSold", &CoinBidding::CrashSold)
        .field("m_coins", &CoinBidding::m_coins)
        .field("m_coinIndex", &CoinBidding::m_coinIndex)
        .field("m_currPersonSprites", &CoinBidding::m_currPersonSprites)
        .field("m_soldCoin", &CoinBidding::m_soldCoin)
        .method("OnClickAccept", &CoinBidding::OnClickAccept)
        .method("OnClickNextOffer", &CoinBidding::OnClickNextOffer)
        .method("OnClickBestOffer", &CoinBidding::OnClickBestOffer)
        .method("OnClickDoubleOffer", &CoinBidding::OnClickDoubleOffer)
        .method("OnClickNoThank", &CoinBidding::OnClickNoThank)
        .method("ShowNoThank", &CoinBidding::ShowNoThank)
        .method("OnProgressAnimEnd", &CoinBidding::OnProgressAnimEnd);
}

void CoinBidding::onStart() {
    // The back button does what the pop-up's way out does, and nothing under the pop-up hears it.
    engine().service<plat::BackButton>().addWayOut(BtnNoThank, [this] { OnClickNoThank(); }, this);
    SetShown(BtnNoThank, false);
    SetShown(RewardProgress, false);
    SetShown(CrashSold, false);

    // PickRandom never hands back every element it is given, so three clients need four
    // pictures or more.
    if (PersonSprites.size() <= static_cast<size_t>(Clients))
        plat::Log::error("CoinBidding: " + std::to_string(PersonSprites.size()) +
                         " client pictures, needs more than " + std::to_string(Clients));
    // With too few pictures the screen still goes on after the log; ShowClient checks its index
    // against the number picked.
    m_currPersonSprites = RandomTools::PickRandom(PersonSprites, Clients);
    RandomTools::Shuffle(m_currPersonSprites);

    const int a = DrawBetween(300, 340);
    const int b = DrawBetween(1, 20);
    const int c = DrawBetween(400, 450);
    // The bids always rise: the second is at most 340 + 20 = 360, below the third's least, 400.
    // With a = 320, b = 15 and c = 430 the list is 320, 335, 430, 530, and the last entry is the
    // best offer, not a client's bid.
    m_coins = {a, a + b, c, c + BestOfferExtra};

    m_coinIndex = 0;
    ShowClient();
    GAWrapper::PE_EnterBid(BidLevel());
}

// Index 0 gets the bad words, 1 the average and 2 the good ones, in step with the rising bids.
const std::vector<std::string>& CoinBidding::WordsOf(int client) const {
    return client == 0 ? BadWords : client == 1 ? AverageWords : GoodWords;
}

void CoinBidding::ShowClient() {
    // Exactly one of the two is on show: next-offer at indexes 0 and 1, best-offer at index 2.
    SetShown(BtnNextOffer, m_coinIndex < Clients - 1);
    SetShown(BtnBestOffer, m_coinIndex > Clients - 2);
    if (Anim) Anim->play(m_coinIndex == 0 ? "Show" : "Show2", 0, 0.0f);
    // The "/3" is literal text and has to change together with Clients.
    if (ClientText) ClientText->setText("Client  " + std::to_string(m_coinIndex + 1) + "/3");
    if (Person && m_coinIndex < static_cast<int>(m_currPersonSprites.size()))
        Person->setSprite(m_currPersonSprites[static_cast<size_t>(m_coinIndex)]);
    const std::vector<std::string>& words = WordsOf(m_coinIndex);
    if (WordText && !words.empty()) WordText->setText(RandomTools::PickRandomOne(words));
    if (CoinText) CoinText->setText(std::to_string(m_coins[static_cast<size_t>(m_coinIndex)]));
    for (size_t i = 0; i < EvaluateTexts.size(); ++i) SetShown(EvaluateTexts[i], static_cast<int>(i) == m_coinIndex);
}

void CoinBidding::OnClickNextOffer() {
    assert(m_coinIndex < Clients - 1 && "the next-offer button is hidden at the last client");
    // Raised before the report, so the first press reports 1, the index of the client about to
    // show.
    ++m_coinIndex;
    GAWrapper::PE_ClickNextOffer(BidLevel(), m_coinIndex);
    ShowClient();
}

void CoinBidding::OnClickAccept() { Sell(m_coins[static_cast<size_t>(m_coinIndex)]); }

// Can run again before the claim, as when a best-offer video is granted after the bid was
// accepted: the later price replaces the earlier one, and nothing has been paid yet.
void CoinBidding::Sell(int coins) {
    m_soldCoin = coins;
    if (SoldCoinText) SoldCoinText->setText("+" + std::to_string(m_soldCoin));
    SetShown(BtnNoThank, false);
    if (Anim) Anim->play("Sold", 0, 0.0f);
    cancelCall("ShowNoThank"); // a second sale gets its own two seconds
    callLater("ShowNoThank", NoThankAfterSeconds);
}

void CoinBidding::ShowNoThank() { SetShown(BtnNoThank, true); }

// The video callbacks come at least two frames later, when the pop-up layer may have been
// cleared: they hold the screen by a handle.

void CoinBidding::OnClickBestOffer() {
    // Read at the press and carried into the callback, so the report and LastRewardVideoLevel name
    // the same level even if play has moved on.
    const int level = BidLevel();
    GAWrapper::PE_ClickBestOffer(level);
    Ads* ads = Ads::Instance;
    if (!ads) return;
    plat::Handle<CoinBidding> self = handle<CoinBidding>();
    ads->ShowRewardedVideo(
        [self, level](bool isReqSucc, bool isRewarded, Advertiser) {
            // A reward that arrives once the coins are on their way has nothing left to change.
            if (!self || self->m_claimed || !Granted(isReqSucc, isRewarded)) return;
            if (Ads::Instance) Ads::Instance->LastRewardVideoLevel = level;
            // Index Clients is the slot after the three bids, holding the third bid plus 100.
            self->Sell(self->m_coins[Clients]);
        },
        AdPlacement::BestOffer);
}

void CoinBidding::OnClickDoubleOffer() {
    const int level = BidLevel();
    GAWrapper::PE_ClickDoubleOffer(level, true);
    Ads* ads = Ads::Instance;
    if (!ads) return;
    plat::Handle<CoinBidding> self = handle<CoinBidding>();
    ads->ShowRewardedVideo(
        [self, level](bool isReqSucc, bool isRewarded, Advertiser) {
            // Claim checks m_claimed too, but stopping here keeps a late reward from setting
            // LastRewardVideoLevel and reporting a double offer.
            if (!self || self->m_claimed || !Granted(isReqSucc, isRewarded)) return;
            if (Ads::Instance) Ads::Instance->LastRewardVideoLevel = level;
            // The price is taken when the reward comes, not at the press: a sale at 430 pays 860.
            self->Claim(2 * self->m_soldCoin);
            GAWrapper::PE_GotDoubleOffer(level);
        },
        AdPlacement::DoubleOffer);
}

void CoinBidding::OnClickNoThank() {
    const int level = BidLevel();
    GAWrapper::PE_ClickDoubleOffer(level, false);
    Ads* ads = Ads::Instance;
    if (!ads || !ads->CanPlayInterstitial()) {
        Claim(m_soldCoin);
        return;
    }
    plat::Handle<CoinBidding> self = handle<CoinBidding>();
    ads->ShowInterstitial([self, level](bool isReqSucc, bool, Advertiser) {
        // The ad is counted and reported only when its request succeeded. The claim below follows
        // either way, so a failed ad does not hold up the coins.
        if (isReqSucc && Ads::Instance) {
            Ads::Instance->PlayedInterstitialAds();
            GAWrapper::PE_SuccessPageInterstitialOnClickNext(level);
        }
        if (self) self->Claim(self->m_soldCoin);
    });
}

void CoinBidding::Claim(int coins) {
    // One claim per screen: a double-offer reward arriving after "no thanks" (or the other way
    // round) would otherwise pay the sale twice and start the next level twice.
    if (m_claimed) return;
    m_claimed = true;
    // After a claim within two seconds of the sale, the pending call would bring the no-thanks
    // button back during the coin flight.
    cancelCall("ShowNoThank");
    startRoutine(ClaimCo(coins), "ClaimCo");
}

plat::Routine CoinBidding::ClaimCo(int coins) {
    if (BtnClaim) engine().destroy(BtnClaim.get());
    if (CrashSold) engine().destroy(CrashSold.get());
    SetShown(BtnNoThank, false);
    SetShown(CashFly, true);
    co_await plat::Seconds{CashFlySeconds};
    // Paid before the way on is chosen, so the coins do not depend on the bar's callback.
    Game::User().AddCoins(coins);
    // With CurrentFrame at 3 the bar still runs; at 4, or without a bar, the way on follows 0.2 s
    // later, 1.5 s after the claim.
    if (Game::SkinManager().CurrentFrame.Value() < FramesToWin && RewardProgress) {
        SetShown(RewardProgress, true);
        plat::Handle<CoinBidding> self = handle<CoinBidding>();
        RewardProgress->Show(
            [self](bool full) {
                if (self) self->OnProgressAnimEnd(full);
            },
            ProgressDelay);
        // The bar's callback takes over from here; running on would call GoOn a second time.
        co_return;
    }
    co_await plat::Seconds{NextLevelAfterSeconds};
    GoOn();
}

// Every few levels the gift box or the skin reward comes between this level and the next.
void CoinBidding::GoOn() {
    // The || stops at the first one that opens, so the gift box goes before the skin reward and
    // one call never opens both.
    if (GiftBoxScreen::OpenIfDue() || SkinRewardOffer::OpenIfDue()) {
        engine().destroy(&object());
        return;
    }
    if (GamePlay* play = GamePlay::Instance.get()) play->NextLevel();
}

void CoinBidding::OnProgressAnimEnd(bool full) {
    GamePlay* play = GamePlay::Instance.get();
    if (!full) {
        GoOn();
        return;
    }
    // A full bar leads to the frame scene instead of GoOn, so neither the gift box nor the skin
    // reward is tried on this path. The pop-up goes even without a play controller.
    if (play) play->ShowFrameScene();
    engine().destroy(&object());
}

} // namespace pipette
