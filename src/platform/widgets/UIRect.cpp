/*
 * Computes an element's frame from its anchors, pivot, size and transform. frame asks parentFrame
 * for the container, which can recurse up through parent rects, and frameIn places the element in
 * it; the UICanvases walk calls frameIn directly with the frame it already has. The setters work
 * backwards, adjusting AnchoredPosition and SizeDelta.
 */
#include "platform/widgets/UIRect.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/UICanvas.h"

namespace plat {

PLAT_DEFINE_COMPONENT(UIRect)

void UIRect::describe(ClassBuilder<UIRect>& c) {
    c.field("AnchorMin", &UIRect::AnchorMin)
        .field("AnchorMax", &UIRect::AnchorMax)
        .field("Pivot", &UIRect::Pivot)
        .field("AnchoredPosition", &UIRect::AnchoredPosition)
        .field("SizeDelta", &UIRect::SizeDelta);
}

void UIRect::setOffsetMin(glm::vec2 v) {
    glm::vec2 change = v - offsetMin();
    SizeDelta -= change;
    // Holds the max corner still. With pivot 0.5, size 100 and position 0, moving the min from -50
    // to -30 gives size 80 and position 10, so the max stays at 50.
    AnchoredPosition += change * (glm::vec2(1.0f) - Pivot);
}

void UIRect::setOffsetMax(glm::vec2 v) {
    glm::vec2 change = v - offsetMax();
    SizeDelta += change;
    AnchoredPosition += change * Pivot;
}

glm::vec2 UIRect::pivotInParent(const UIFrame& parent) const {
    glm::vec2 lo = parent.localMin();
    glm::vec2 aMin = lo + parent.size * AnchorMin;
    glm::vec2 aMax = lo + parent.size * AnchorMax;
    glm::vec3 offset = object().transform().localPosition();
    // In a parent 720 wide with a centred pivot, anchors 0 to 1 and Pivot 0.5 give -360 + 720 *
    // 0.5 = 0, the parent's centre.
    return aMin + (aMax - aMin) * Pivot + AnchoredPosition + glm::vec2(offset);
}

UIFrame UIRect::frameIn(const UIFrame& parent) const {
    glm::vec2 aMin = parent.size * AnchorMin, aMax = parent.size * AnchorMax;
    const Transform& t = object().transform();
    glm::vec3 xAxis = t.localRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    // The angle is that of the turned x axis projected onto the UI plane.
    float angle = std::atan2(xAxis.y, xAxis.x);
    glm::vec3 scale = t.localScale();
    UIFrame f;
    // Anchors 0 to 1 in a 720 wide parent with SizeDelta -40 give 680. Scale is left to the
    // matrix, so the size stays unscaled.
    f.size = (aMax - aMin) + SizeDelta;
    f.pivot = Pivot;
    f.canvasScale = parent.canvasScale;
    f.toCanvas = parent.toCanvas * UIFrame::affine(pivotInParent(parent), angle, glm::vec2(scale));
    return f;
}

UICanvas* UIRect::canvas() const {
    for (const Transform* t = &object().transform(); t; t = t->parent())
        if (UICanvas* c = t->object().getComponent<UICanvas>()) return c;
    return nullptr;
}

UIFrame UIRect::parentFrame() const {
    // Objects in between without a rect pass their container's frame through.
    for (const Transform* t = object().transform().parent(); t; t = t->parent()) {
        SceneObject& o = t->object();
        if (UICanvas* c = o.getComponent<UICanvas>()) return c->frame();
        if (UIRect* r = o.getComponent<UIRect>()) return r->frame();
    }
    // With no canvas or rect above, the element is laid out as if under a canvas of the default
    // reference size.
    return UICanvas::screenFrame(engine().service<Screen>(), glm::vec2(Screen::kReferenceWidth, Screen::kReferenceHeight));
}

UIFrame UIRect::frame() const {
    if (UICanvas* c = object().getComponent<UICanvas>()) return c->frame();
    return frameIn(parentFrame());
}

glm::vec2 UIRect::screenCenter() const {
    UIFrame f = frame();
    return f.localToScreen((f.localMin() + f.localMax()) * 0.5f);
}

void UIRect::setScreenPosition(glm::vec2 screen) {
    UIFrame parent = parentFrame();
    glm::vec2 target = parent.screenToLocal(screen);
    // A collapsed parent maps the point to infinity; the element then stays where it is.
    if (!std::isfinite(target.x) || !std::isfinite(target.y)) return;
    // Adding the difference leaves anchors and the transform's offset as they are.
    AnchoredPosition += target - pivotInParent(parent);
}

void UIRect::placeOverWorldPoint(const Camera& camera, const glm::vec3& world) {
    setScreenPosition(glm::vec2(camera.worldToScreenPoint(world)));
}

} // namespace plat
