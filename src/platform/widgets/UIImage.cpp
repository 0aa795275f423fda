/*
 * Registers the image fields and decides whether an image has anything to draw. setFillAmount
 * clamps, and also runs after fields load.
 */
#include "platform/widgets/UIImage.h"

#include <algorithm>

#include "platform/runtime/ClassBuilder.h"

namespace plat {

PLAT_DEFINE_COMPONENT(UIImage)

void UIImage::describe(ClassBuilder<UIImage>& c) {
    c.field("Sprite", &UIImage::Sprite)
        .field("CornerRadius", &UIImage::CornerRadius)
        .field("FillMethod", &UIImage::FillMethod)
        .field("FillOrigin", &UIImage::FillOrigin)
        .field("FillAmount", &UIImage::FillAmount)
        .field("FillClockwise", &UIImage::FillClockwise);
}

void UIImage::setFillAmount(float amount) { FillAmount = std::clamp(amount, 0.0f, 1.0f); }

bool UIImage::hasVisibleContent() const {
    if (drawColor().a <= 0.0f) return false;
    // Without a fill method the amount is ignored, so 0 still shows the whole image.
    return FillMethod == UIFillMethod::None || FillAmount > 0.0f;
}

} // namespace plat
