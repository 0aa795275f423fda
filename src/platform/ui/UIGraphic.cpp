/*
 * Publishes the graphic's colour and raycast flag as named fields and finds the rect on the same
 * object.
 */
#include "platform/ui/UIGraphic.h"

#include "platform/core/ClassBuilder.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIRect.h"

namespace plat {

PLAT_DEFINE_COMPONENT(UIGraphic)

void UIGraphic::describe(ClassBuilder<UIGraphic>& c) {
    c.field("Color", &UIGraphic::Color).field("RaycastTarget", &UIGraphic::RaycastTarget);
}

UIRect* UIGraphic::rect() const { return object().getComponent<UIRect>(); }

} // namespace plat
