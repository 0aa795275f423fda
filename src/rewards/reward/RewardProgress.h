#pragma once
#include <functional>
#include <vector>

#include "platform/runtime/Component.h"

namespace plat {
class UIImage;
class UIText;
} // namespace plat

namespace pipette {

// The points bar the bidding screen shows once its coins are claimed: it advances the points
// by the solved level (PointsAdvance) and tells its caller whether they reached 100.
//
// Show(callback, delay), from its call at time 0 (game time, ProgressDura d):
//   0             points stored; bars and text start (see PointsAdvance)
//   d             bars and text on the target
//   d + delay+0.1 callback(target == 100), once; a missing callback is skipped
class RewardProgress : public plat::Component {
    PLAT_COMPONENT(RewardProgress, plat::Component)
public:
    using Callback = std::function<void(bool full)>;

    plat::Handle<plat::UIText> ProgressText;
    std::vector<plat::Handle<plat::UIImage>> ProgressBars; // every bar shows the same fill
    float ProgressDura = 0.5f;

    static void describe(plat::ClassBuilder<RewardProgress>& c);

    // The object must be active: the routine runs on it.
    void Show(Callback callback, float delay);
    static int GetIncrease(int level);

private:
    plat::Routine ProgressCo(float delay);
    Callback m_callback;
};

} // namespace pipette
