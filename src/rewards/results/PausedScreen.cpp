#include "rewards/results/PausedScreen.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(PausedScreen)

void PausedScreen::onStart() { engine().time().setTimeScale(0.0f); }

void PausedScreen::onDestroy() {
    UISingletonScreen<PausedScreen>::onDestroy();
    engine().time().setTimeScale(1.0f);
}

void PausedScreen::onPointerClick(const plat::PointerEventData&) { engine().destroy(&object()); }

} // namespace pipette
