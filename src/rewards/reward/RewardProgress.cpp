/*
 * Advances the points once for each run of ProgressCo, animates the bars and then reports through
 * m_callback whether the step was full. Show holds the callback in the member until the routine
 * takes it out at the end.
 */
#include "rewards/reward/RewardProgress.h"

#include "core/play/GamePlay.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIText.h"
#include "rewards/reward/PointsAdvance.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(RewardProgress)

void RewardProgress::describe(plat::ClassBuilder<RewardProgress>& c) {
    c.field("ProgressText", &RewardProgress::ProgressText)
        .field("ProgressBars", &RewardProgress::ProgressBars)
        .field("ProgressDura", &RewardProgress::ProgressDura);
}

int RewardProgress::GetIncrease(int level) { return PointsAdvance::GetIncrease(level); }

void RewardProgress::Show(Callback callback, float delay) {
    m_callback = std::move(callback);
    // A second Show replaces the first one's run and callback.
    stopRoutine("ProgressCo");
    startRoutine(ProgressCo(delay), "ProgressCo");
}

plat::Routine RewardProgress::ProgressCo(float delay) {
    const GamePlay* play = GamePlay::Instance.get();
    const PointsAdvance::Step step = PointsAdvance::Store(play ? play->CurrentLevel : 1);
    co_await PointsAdvance::Animate(ProgressBars, ProgressText, step, ProgressDura);
    co_await plat::Seconds{delay + 0.1f};
    // Moved out and cleared before the call, so a callback that calls Show again does not have its
    // new m_callback wiped afterwards.
    Callback callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback) callback(step.full());
}

} // namespace pipette
