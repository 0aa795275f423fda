/*
 * Keeps one std::function each for press, release and drag, set together by setHandlers, and
 * forwards every pointer event to its own one; empty handlers are skipped, because calling one
 * would throw.
 */
#include "platform/input/UITouchSurface.h"

#include "platform/runtime/ClassBuilder.h"

namespace plat {

PLAT_DEFINE_COMPONENT(UITouchSurface)

void UITouchSurface::setHandlers(Handler down, Handler up, Handler drag) {
    m_down = std::move(down);
    m_up = std::move(up);
    m_drag = std::move(drag);
}

void UITouchSurface::onPointerDown(const PointerEventData& e) {
    if (m_down) m_down(e);
}
void UITouchSurface::onPointerUp(const PointerEventData& e) {
    if (m_up) m_up(e);
}
void UITouchSurface::onPointerDrag(const PointerEventData& e) {
    if (m_drag) m_drag(e);
}

} // namespace plat
