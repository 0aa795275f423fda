#pragma once
#include "app/BotHand.h"

namespace pipette {

// The bot's finger on the bottom bar's skip button while a level is played. Once per level,
// when the button shows, the offer policy decides (never on the level after a skipped one, nor
// on a challenge); a taken offer presses it. Unlike the reward
// screens' drivers, step is true only for the frame it pressed: the button showing is no reason
// to stop playing.
class SkipButtonDriver : public ScreenDriver {
public:
    const char* name() const override { return "SkipButton"; }
    bool step(BotHand& hand) override;
    // A press went out and its video has not reported back yet.
    static bool WaitingForVideo(BotHand& hand);

private:
    int m_decidedLevel = 0;
    int m_skippedLevel = -1; // the last level whose skip was pressed
};

} // namespace pipette
