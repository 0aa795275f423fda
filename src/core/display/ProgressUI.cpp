/*
 * Fills a result panel from the play controller. RefreshResultUI reads the current level and
 * progress, passes them to the same setters that can be called directly, and then shows one of two
 * text lines by the outcome. Widgets left unset are skipped.
 */
#include "core/display/ProgressUI.h"

#include <algorithm>
#include <string>

#include "core/play/GamePlay.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIText.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(ProgressUI)

void ProgressUI::describe(plat::ClassBuilder<ProgressUI>& c) {
    c.field("CurrLevelNum1", &ProgressUI::CurrLevelNum1)
        .field("CurrLevelNum2", &ProgressUI::CurrLevelNum2)
        .field("NextLevelNum1", &ProgressUI::NextLevelNum1)
        .field("NextLevelNum2", &ProgressUI::NextLevelNum2)
        .field("ProgressBar", &ProgressUI::ProgressBar)
        .field("ProgressBarRange", &ProgressUI::ProgressBarRange)
        .field("CleardText", &ProgressUI::CleardText)
        .field("CompletedText", &ProgressUI::CompletedText);
}

void ProgressUI::SetLevel(int lv) {
    const std::string current = std::to_string(lv), next = std::to_string(lv + 1);
    for (auto* t : {CurrLevelNum1.get(), CurrLevelNum2.get()})
        if (t) t->setText(current);
    for (auto* t : {NextLevelNum1.get(), NextLevelNum2.get()})
        if (t) t->setText(next);
}

void ProgressUI::SetProgresss(float p) {
    const float t = std::clamp(p, 0.0f, 1.0f);
    // The clamped progress is mapped linearly onto the range: with a range of 0.2 to 0.8, p = 0.25
    // fills 0.35.
    if (ProgressBar) ProgressBar->setFillAmount(ProgressBarRange.x + (ProgressBarRange.y - ProgressBarRange.x) * t);
}

void ProgressUI::RefreshResultUI(bool succ) {
    GamePlay* play = GamePlay::Instance.get();
    if (!play) return;
    SetLevel(play->CurrentLevel);
    SetProgresss(play->Progress());
    auto show = [](const plat::Handle<plat::UIText>& text, bool on) {
        if (text) text->object().setActive(on);
    };
    // Both lines are switched at every refresh, so the one from an earlier result does not stay
    // visible.
    show(CleardText, succ);
    show(CompletedText, !succ);
    if (succ) {
        if (CleardText) CleardText->setText("Level " + std::to_string(play->CurrentLevel) + " cleared!");
    } else if (CompletedText) {
        // The cast drops the fraction, so a progress of 0.996 reads 99% rather than 100%.
        CompletedText->setText(std::to_string(static_cast<int>(play->Progress() * 100.0f)) + "% completed");
    }
}

} // namespace pipette
