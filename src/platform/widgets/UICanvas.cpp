/*
 * Builds the root frame of a UI tree from the screen and the reference size, and keeps the canvas
 * registered with UICanvases while enabled. Frames are computed on each call, so a resize shows in
 * the next one.
 */
#include "platform/widgets/UICanvas.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/UICanvases.h"

namespace plat {

PLAT_DEFINE_COMPONENT(UICanvas)

void UICanvas::describe(ClassBuilder<UICanvas>& c) {
    c.field("SortingOrder", &UICanvas::SortingOrder).field("ReferenceSize", &UICanvas::ReferenceSize);
}

UIFrame UICanvas::screenFrame(const Screen& screen, glm::vec2 referenceSize) {
    UIFrame f;
    f.canvasScale = screen.scaleFor(referenceSize);
    f.size = glm::vec2(screen.size()) / f.canvasScale;
    f.pivot = glm::vec2(0.5f);
    // The pivot is the centre, so shifting by half the size puts the canvas origin at the
    // bottom-left.
    f.toCanvas = UIFrame::affine(f.size * 0.5f, 0.0f, glm::vec2(1.0f));
    return f;
}

float UICanvas::scaleFactor() const { return engine().service<Screen>().scaleFor(ReferenceSize); }

UIFrame UICanvas::frame() const { return screenFrame(engine().service<Screen>(), ReferenceSize); }

void UICanvas::onEnable() { engine().service<UICanvases>().add(this); }
void UICanvas::onDisable() { engine().service<UICanvases>().remove(this); }

} // namespace plat
