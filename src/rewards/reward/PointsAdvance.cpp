/*
 * Works out how far a solved level moves the points, stores the result and animates it. Store must
 * come first, since Animate draws the Step it returns and never reads the profile, where a full
 * step has already become 0.
 */
#include "rewards/reward/PointsAdvance.h"

#include <algorithm>
#include <cmath>

#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/tween/TweenHelpers.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIText.h"

namespace pipette {

int PointsAdvance::GetIncrease(int level) {
    if (level < 6) return 20;
    if (level < 12) return 17;
    if (level < 19) return 15;
    return 8;
}

PointsAdvance::Step PointsAdvance::Store(int level) {
    IntAttrValue& points = Game::User().Points;
    Step step;
    step.start = points.Value();
    // Points past 100 are dropped: from 90, level 3 adds 20, the target is cut from 110 to 100,
    // and 0 is stored while the step keeps 100 for the bar.
    step.target = std::min(Full, step.start + GetIncrease(level));
    points.Value(step.full() ? 0 : step.target);
    return step;
}

std::string PointsAdvance::Percent(int value) { return std::to_string(value) + "%"; }

plat::Routine PointsAdvance::Animate(std::vector<plat::Handle<plat::UIImage>> bars, plat::Handle<plat::UIText> text,
                                     Step step, float dura) {
    // The cast comes before the division, which would otherwise be an integer one and give 0 for
    // any start below 100.
    const float from = static_cast<float>(step.start) / Full;
    const float to = static_cast<float>(step.target) / Full;
    for (const auto& handle : bars) {
        plat::UIImage* bar = handle.get();
        if (!bar) continue;
        bar->setFillAmount(from);
        plat::tweenFloat([bar] { return bar->fillAmount(); }, [bar](float v) { bar->setFillAmount(v); }, to, dura, *bar)
            ->setEase(plat::Ease::Linear);
    }
    plat::FloatTweenPtr count;
    if (plat::UIText* label = text.get()) {
        label->setText(Percent(step.start));
        const int target = step.target;
        count = plat::tweenFloat([from = static_cast<float>(step.start)] { return from; },
                                 [label](float v) { label->setText(Percent(static_cast<int>(std::floor(v)))); },
                                 static_cast<float>(step.target), dura, *label);
        count->setEase(plat::Ease::Linear);
        count->onComplete([label, target] { label->setText(Percent(target)); });
    }
    co_await plat::Seconds{dura};
    // Killed before the last write, so a late tick of the count cannot replace the final text. The
    // label is fetched again because it may have gone during the wait.
    if (count) count->kill();
    if (plat::UIText* label = text.get()) label->setText(Percent(step.target));
}

} // namespace pipette
