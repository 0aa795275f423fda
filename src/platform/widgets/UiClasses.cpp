/*
 * Hands the static class info of seven UI classes, from the canvas to the clip rectangle, to the
 * one global registry; a new widget that should be registered with them needs its own add line
 * here.
 */
#include "platform/widgets/UiClasses.h"

#include "platform/runtime/Reflection.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UICanvas.h"
#include "platform/widgets/UIClipRect.h"
#include "platform/widgets/UIGraphic.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"

namespace plat {

void registerUiClasses() {
    ClassRegistry& r = ClassRegistry::global();
    r.add(UICanvas::staticClassInfo());
    r.add(UIRect::staticClassInfo());
    r.add(UIGraphic::staticClassInfo());
    r.add(UIImage::staticClassInfo());
    r.add(UIText::staticClassInfo());
    r.add(UIButton::staticClassInfo());
    r.add(UIClipRect::staticClassInfo());
}

} // namespace plat
