/*
 * Adds the class info of the UI components to the global registry in one explicit call; a further
 * component needs its own line to be registered with them.
 */
#include "platform/ui/UiClasses.h"

#include "platform/core/Reflection.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICanvas.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace plat {

void registerUiClasses() {
    ClassRegistry& r = ClassRegistry::global();
    r.add(UICanvas::staticClassInfo());
    r.add(UIRect::staticClassInfo());
    r.add(UIGraphic::staticClassInfo());
    r.add(UIImage::staticClassInfo());
    r.add(UIText::staticClassInfo());
    r.add(UIButton::staticClassInfo());
}

} // namespace plat
