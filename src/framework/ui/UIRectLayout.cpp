#include "framework/ui/UIRectLayout.h"

#include "framework/utils/DeviceUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIRect.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(UIRectLayout)

void UIRectLayout::onCreate() {
    if (!DeviceUtil::IsIphoneXDevice()) return;
    plat::UIRect* rect = object().getComponent<plat::UIRect>();
    // Only elements pinned to the right edge reach into the notch's corner; centred or
    // left-hung ones are left where the layout put them.
    if (!rect || rect->anchorMax().x != 1.0f) return;
    glm::vec2 top = rect->offsetMax();
    rect->setOffsetMax({top.x, top.y - NotchInset});
}

} // namespace pipette
