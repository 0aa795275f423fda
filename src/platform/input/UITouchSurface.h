#pragma once
#include <functional>

#include "platform/input/PointerTarget.h"
#include "platform/runtime/Component.h"

namespace plat {

template <class T>
class ClassBuilder;

// A surface that takes the pointer anywhere on the screen, whatever its rectangle, at its place
// in the draw order: elements drawn after it (pop-ups, buttons) get the pointer first, and it
// gets every press, drag and release that nothing above it takes. Subclasses override the
// pointer hooks; code may instead set the handlers.
class UITouchSurface : public Component, public PointerTarget {
    PLAT_COMPONENT(UITouchSurface, Component)
public:
    using Handler = std::function<void(const PointerEventData&)>;
    static void describe(ClassBuilder<UITouchSurface>&) {}

    void setHandlers(Handler down, Handler up, Handler drag);

    void onPointerDown(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPointerDrag(const PointerEventData& e) override;

private:
    Handler m_down, m_up, m_drag;
};

} // namespace plat
