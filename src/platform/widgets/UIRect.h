#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"
#include "platform/widgets/UIFrame.h"

namespace plat {

template <class T>
class ClassBuilder;
class UICanvas;
class Camera;

// The rectangle of a UI element inside its parent's rectangle (or the canvas):
//   anchor points = parent rect min + parent size * AnchorMin / AnchorMax
//   size          = (anchor max point - anchor min point) + SizeDelta
//   pivot point   = anchor min point + anchor span * Pivot + AnchoredPosition
// offsetMin/offsetMax are the distances of the rect's corners from the anchor points; setting
// them moves the corners and keeps the other edges. The object's transform adds on top: its
// local position (x, y) as an extra offset, its z rotation and its x, y scale, about the pivot,
// and children inherit them.
class UIRect : public Component {
    PLAT_COMPONENT(UIRect, Component)
public:
    glm::vec2 AnchorMin{0.5f};
    glm::vec2 AnchorMax{0.5f};
    glm::vec2 Pivot{0.5f};
    glm::vec2 AnchoredPosition{0.0f};
    glm::vec2 SizeDelta{100.0f};

    static void describe(ClassBuilder<UIRect>& c);

    glm::vec2 anchorMin() const { return AnchorMin; }
    glm::vec2 anchorMax() const { return AnchorMax; }
    void setAnchorMin(glm::vec2 a) { AnchorMin = a; }
    void setAnchorMax(glm::vec2 a) { AnchorMax = a; }
    glm::vec2 pivot() const { return Pivot; }
    void setPivot(glm::vec2 p) { Pivot = p; }
    glm::vec2 anchoredPosition() const { return AnchoredPosition; }
    void setAnchoredPosition(glm::vec2 p) { AnchoredPosition = p; }
    glm::vec2 sizeDelta() const { return SizeDelta; }
    void setSizeDelta(glm::vec2 s) { SizeDelta = s; }
    glm::vec2 offsetMin() const { return AnchoredPosition - SizeDelta * Pivot; }
    glm::vec2 offsetMax() const { return AnchoredPosition + SizeDelta * (glm::vec2(1.0f) - Pivot); }
    void setOffsetMin(glm::vec2 v);
    void setOffsetMax(glm::vec2 v);

    // The layout, computed now from the parent chain (nothing is cached, so it is never stale).
    UIFrame frame() const;
    UIFrame frameIn(const UIFrame& parent) const;
    glm::vec2 rectSize() const { return frame().size; }
    ScreenRect screenRect() const { return frame().screenBounds(); }
    glm::vec2 screenCenter() const;
    bool containsScreenPoint(glm::vec2 screen) const { return frame().containsScreenPoint(screen); }
    glm::vec2 screenToLocal(glm::vec2 screen) const { return frame().screenToLocal(screen); }
    glm::vec2 localToScreen(glm::vec2 local) const { return frame().localToScreen(local); }
    // Moves the element (through AnchoredPosition) so its pivot sits on a screen point, e.g. one
    // from a camera's world-to-screen conversion, to hang UI over the 3D scene.
    void setScreenPosition(glm::vec2 screen);
    // The same for a world point seen by a camera.
    void placeOverWorldPoint(const Camera& camera, const glm::vec3& world);

    // The canvas this element is drawn on (nearest one up the hierarchy), or none.
    UICanvas* canvas() const;
    // The frame of whatever contains this element: the parent rect or the canvas.
    UIFrame parentFrame() const;

private:
    glm::vec2 pivotInParent(const UIFrame& parent) const;
};

} // namespace plat
