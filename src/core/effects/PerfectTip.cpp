/*
 * Shows a word chosen by a count, then fades the text and lifts the rectangle with two linear
 * tweens of equal length. The end of the lift destroys the object; without a rectangle a timer of
 * the same length does it.
 */
#include "core/effects/PerfectTip.h"

#include <algorithm>

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/TweenHelpers.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(PerfectTip)

void PerfectTip::describe(plat::ClassBuilder<PerfectTip>& c) {
    c.field("Text", &PerfectTip::Text).field("Words", &PerfectTip::Words).field("Dura", &PerfectTip::Dura).field(
        "UpY", &PerfectTip::UpY);
}

void PerfectTip::Setup(int perfect) {
    plat::UIText* text = Text.get();
    if (text && !Words.empty()) {
        // With three words, a count of 0 gives the first and a count of 5 is clamped to index 2,
        // the last.
        int index = std::clamp(perfect, 0, static_cast<int>(Words.size()) - 1);
        text->setText(Words[static_cast<size_t>(index)]);
    }
    if (text)
        plat::tweenFade([text] { return text->color(); }, [text](const glm::vec4& c) { text->setColor(c); }, 0.0f,
                        Dura, *text)
            ->setEase(plat::Ease::Linear);

    plat::SceneObject* self = &object();
    auto finish = [self] { self->engine().destroy(self); };
    plat::UIRect* rect = object().getComponent<plat::UIRect>();
    if (!rect) {
        // Without a rectangle there is nothing to move; the tip still goes away on time.
        plat::makeSequence(object())->appendInterval(Dura).appendCallback(finish);
        return;
    }
    auto rise = plat::tweenFloat([rect] { return rect->anchoredPosition().y; },
                                 [rect](float y) { rect->setAnchoredPosition({rect->anchoredPosition().x, y}); },
                                 UpY, Dura, *rect);
    // Being relative, UpY is a distance: a tip that starts at y = 100 ends at 130 with the default
    // of 30.
    rise->setRelative().setEase(plat::Ease::Linear);
    rise->onComplete(finish);
}

} // namespace pipette
