#pragma once
#include "app/BotHand.h"
#include "platform/runtime/Handle.h"

namespace pipette {

class CoinReward;

// The bot on the coin reward screen. The progress layout needs no press: it moves on by itself,
// and when its bar reads 100% the screen pays its coins on the way to the frame reward, which
// the driver records. The continue layout gets its button pressed once the screen has settled,
// and the coins it then pays are recorded.
class CoinRewardDriver : public ScreenDriver {
public:
    // The screen's pop-in is over well within this.
    static constexpr int SettleFrames = 30;

    const char* name() const override { return "CoinReward"; }
    bool step(BotHand& hand) override;

private:
    plat::Handle<CoinReward> m_screen;
    int m_seenFrame = 0;
    bool m_done = false; // pressed, or its payment recorded
};

} // namespace pipette
