#pragma once
#include <cstdint>
#include <string>

#include "app/BotHand.h"
#include "platform/runtime/Handle.h"

namespace plat {
class UIButton;
} // namespace plat

namespace pipette {

class CoinBidding;

// The bot on the bidding screen, pressing what a player sees. hand.takeOffer() decides every
// choice: the next client or the current bid, at the third client the best-offer video or that
// bid, once sold the double-offer video or "no thanks". Each video is tried once per screen;
// one that grants nothing leaves the bot with the other choice, so it never gets stuck. When
// the claim starts, the coins the screen shows for it (the sale, or twice the sale after the
// double-offer video) go into the hand's ledger.
//
// After each press the driver waits SettleFrames for the screen's animation; after a video
// button it waits for the video's answer (the mediator's record of the request has its
// callback run), or NoRequestFrames when no request was made at all.
class CoinBiddingDriver : public ScreenDriver {
public:
    static constexpr int SettleFrames = 45;
    static constexpr int NoRequestFrames = 30;

    const char* name() const override { return "CoinBidding"; }
    bool step(BotHand& hand) override;

private:
    enum class Claim { None, Double, NoThanks };
    void reset(CoinBidding* screen, int frame);
    bool press(BotHand& hand, const std::string& method);
    bool pressVideo(BotHand& hand, const std::string& method);
    bool videoAnswered(int frame) const;

    plat::Handle<CoinBidding> m_screen;
    int m_lastAction = 0;
    bool m_triedBest = false;
    bool m_triedDouble = false;
    bool m_awaitingVideo = false;
    int32_t m_requestsBefore = 0; // the mediator's last request id before the video press
    Claim m_claim = Claim::None;
    bool m_recorded = false;
};

} // namespace pipette
