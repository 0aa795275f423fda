#pragma once
#include <string>
#include <vector>

#include "framework/ui/UIScreen.h"

namespace plat {
class StateAnimator;
class UIButton;
class UIImage;
class UIText;
} // namespace plat

namespace pipette {

class RewardProgress;

// Three clients in turn bid for the painting just finished: 300-340 coins, then 1 to 20 more,
// then 400-450; at the third a rewarded video buys a best offer of the third bid plus 100. Once
// sold, a second video doubles the coins, or "no thanks" (after an interstitial when one is due)
// takes the sale as it is. The coins fly to the counter, the points bar runs while frames are
// still to win, and the next level or the frame reward follows.
//
// A video that fails or is closed early changes nothing: the same button can be pressed again,
// or the player accepts / declines instead.
//
// From the sale, on game time:
//   0          Anim plays "Sold" (the offer buttons go, the claim buttons come); no-thanks hidden
//   2          ShowNoThank: the no-thanks button shows
// From the claim (double-offer reward or no thanks):
//   0          the claim buttons and the sale decoration go, the coin flight shows
//   1.3        the coins are added to the wallet;
//              CurrentFrame < 4: the points bar shows and runs (RewardProgress, delay 0.3), and
//              its callback brings the next level or, at 100 points, the frame scene;
//   1.5        otherwise the next level comes in
class CoinBidding : public UIScreen {
    PLAT_COMPONENT(CoinBidding, UIScreen)
public:
    static constexpr int Clients = 3;
    static constexpr int BestOfferExtra = 100;
    static constexpr float NoThankAfterSeconds = 2.0f;
    static constexpr float CashFlySeconds = 1.3f;
    static constexpr float NextLevelAfterSeconds = 0.2f;
    static constexpr float ProgressDelay = 0.3f;
    static constexpr int FramesToWin = 4; // the points bar runs while CurrentFrame is below it

    plat::Handle<plat::StateAnimator> Anim; // "Show" (client 1), "Show2" (clients 2, 3), "Sold"
    plat::Handle<plat::UIButton> BtnNextOffer;
    plat::Handle<plat::UIButton> BtnBestOffer;
    plat::Handle<plat::UIButton> BtnDoubleOffer; // shown and hidden by the template's animations
    plat::Handle<plat::SceneObject> BtnClaim;
    plat::Handle<plat::SceneObject> BtnNoThank;
    plat::Handle<plat::UIText> ClientText;
    plat::Handle<plat::UIImage> Person;
    plat::Handle<plat::UIText> WordText;
    std::vector<std::string> PersonSprites; // sprite paths, at least four (see onStart)
    std::vector<std::string> BadWords;
    std::vector<std::string> AverageWords;
    std::vector<std::string> GoodWords;
    std::vector<plat::Handle<plat::UIText>> EvaluateTexts; // one per client
    plat::Handle<plat::UIText> CoinText;
    plat::Handle<plat::UIText> SoldCoinText;
    plat::Handle<plat::StateAnimator> CashFly;
    plat::Handle<::pipette::RewardProgress> RewardProgress;
    plat::Handle<plat::SceneObject> CrashSold;

    static void describe(plat::ClassBuilder<CoinBidding>& c);

    void OnClickAccept();
    void OnClickNextOffer();
    void OnClickBestOffer();
    void OnClickDoubleOffer();
    void OnClickNoThank();
    void ShowNoThank();
    void OnProgressAnimEnd(bool full);

    // The bids of the three clients, then the best offer.
    const std::vector<int>& Bids() const { return m_coins; }
    int CoinIndex() const { return m_coinIndex; }
    const std::vector<std::string>& ClientSprites() const { return m_currPersonSprites; }
    int SoldCoin() const { return m_soldCoin; }
    bool Claimed() const { return m_claimed; }

    void onStart() override;

private:
    void GoOn(); // the gift box when it is due, else the next level
    void ShowClient();
    void Sell(int coins);
    void Claim(int coins);
    plat::Routine ClaimCo(int coins);
    const std::vector<std::string>& WordsOf(int client) const;

    std::vector<int> m_coins = std::vector<int>(Clients + 1, 0);
    int m_coinIndex = 0;
    std::vector<std::string> m_currPersonSprites;
    int m_soldCoin = 0;
    bool m_claimed = false;
};

} // namespace pipette
