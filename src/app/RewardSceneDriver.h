#pragma once
#include "app/VideoOfferDriver.h"

namespace pipette {

// The bot on the frame reward and the gift box (the screens of the additive scenes "Frame" and
// "GifBox"): the get button or no-thanks, as VideoOfferDriver does it. A gift box whose video
// was granted is recorded as paid, with the coins it shows, once.
class RewardSceneDriver : public VideoOfferDriver {
public:
    const char* name() const override { return "reward scene"; }

protected:
    bool look(BotHand& hand, Offer& out) override;

private:
    plat::Handle<plat::Component> m_paidFor;
};

} // namespace pipette
