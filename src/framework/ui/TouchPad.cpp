/*
 * Passes pointer events on to the current play controller. GamePlay::Instance is looked up for
 * every event, so a replaced controller is picked up and events without one are dropped.
 */
#include "framework/ui/TouchPad.h"

#include "core/play/GamePlay.h"
#include "platform/runtime/ClassBuilder.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(TouchPad)

void TouchPad::onPointerDown(const plat::PointerEventData& e) {
    if (GamePlay* play = GamePlay::Instance.get()) play->OnPointerDown(e);
}

void TouchPad::onPointerUp(const plat::PointerEventData& e) {
    if (GamePlay* play = GamePlay::Instance.get()) play->OnPointerUp(e);
}

void TouchPad::onPointerDrag(const plat::PointerEventData& e) {
    if (GamePlay* play = GamePlay::Instance.get()) play->OnDrag(e);
}

} // namespace pipette
