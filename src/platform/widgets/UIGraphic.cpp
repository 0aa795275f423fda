/*
 * Registers the fields that images and texts share; the state tint is not among them, so it stays
 * runtime state.
 */
#include "platform/widgets/UIGraphic.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIRect.h"

namespace plat {

PLAT_DEFINE_COMPONENT(UIGraphic)

void UIGraphic::describe(ClassBuilder<UIGraphic>& c) {
    c.field("Color", &UIGraphic::Color).field("RaycastTarget", &UIGraphic::RaycastTarget);
}

UIRect* UIGraphic::rect() const { return object().getComponent<UIRect>(); }

} // namespace plat
