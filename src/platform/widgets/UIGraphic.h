#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

namespace plat {

template <class T>
class ClassBuilder;
class UIRect;

// What images and texts share: a colour (RGBA; for a sprite the tint), whether the element
// catches the pointer, and a state tint that a button multiplies in for its pressed or disabled
// look without touching the authored colour.
class UIGraphic : public Component {
    PLAT_COMPONENT(UIGraphic, Component)
public:
    glm::vec4 Color{1.0f};
    bool RaycastTarget = true;

    static void describe(ClassBuilder<UIGraphic>& c);

    glm::vec4 color() const { return Color; }
    void setColor(const glm::vec4& c) { Color = c; }
    float alpha() const { return Color.a; }
    void setAlpha(float a) { Color.a = a; }
    bool raycastTarget() const { return RaycastTarget; }
    void setRaycastTarget(bool on) { RaycastTarget = on; }
    glm::vec4 stateTint() const { return m_stateTint; }
    void setStateTint(const glm::vec4& tint) { m_stateTint = tint; }
    // The colour to draw with.
    glm::vec4 drawColor() const { return Color * m_stateTint; }
    UIRect* rect() const;
    // False when drawing it would put nothing on screen (empty text, zero fill or alpha).
    virtual bool hasVisibleContent() const = 0;

protected:
    UIGraphic() = default;

private:
    glm::vec4 m_stateTint{1.0f};
};

} // namespace plat
