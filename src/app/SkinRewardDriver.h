#pragma once
#include "app/VideoOfferDriver.h"

namespace pipette {

// The bot on the skin reward: "get it" (a video; whatever it answers, the offer ends) or
// "no, thanks" once it shows, as VideoOfferDriver does it. The skin reward pays no coins, so
// nothing goes into the ledger.
class SkinRewardDriver : public VideoOfferDriver {
public:
    const char* name() const override { return "skin reward"; }

protected:
    bool look(BotHand& hand, Offer& out) override;
};

} // namespace pipette
