#pragma once
#include "app/VideoOfferDriver.h"

namespace pipette {

// The bot on the challenge pop-up: "paint it" (a video, then the challenge is played) or
// "next level" (skipped), as VideoOfferDriver does it.
class ChallengeDriver : public VideoOfferDriver {
public:
    const char* name() const override { return "challenge"; }

protected:
    bool look(BotHand& hand, Offer& out) override;
};

} // namespace pipette
