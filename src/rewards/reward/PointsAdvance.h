#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Routine.h"

namespace plat {
class UIImage;
class UIText;
} // namespace plat

namespace pipette {

// The points' step towards the next picture frame after a solved level, shared by the coin
// reward screen and the bidding screen's progress bar. The new points are stored before any
// animation, so leaving the app while the bar runs keeps them; a step that reaches 100 stores 0
// and the frame reward is due.
//
// Animate, from its call at time 0, over `dura` seconds of game time (everything linear):
//   0         every bar at start / 100, the text "start%"
//   0 .. dura the bars fill towards target / 100; the text counts up, rounded down, so it never
//             shows more than the target
//   dura      the count is stopped and the text reads "target%"; the routine ends
class PointsAdvance {
public:
    static constexpr int Full = 100;

    struct Step {
        int start = 0;
        int target = 0;
        bool full() const { return target == Full; }
    };

    // The increase a solved level gives, by its number.
    static int GetIncrease(int level);
    // Reads the stored points, stores the new ones and answers what the bar should show.
    static Step Store(int level);
    // Bars or text may be empty (a layout without them); the routine still lasts `dura`.
    static plat::Routine Animate(std::vector<plat::Handle<plat::UIImage>> bars, plat::Handle<plat::UIText> text,
                                 Step step, float dura);
    static std::string Percent(int value);
};

} // namespace pipette
