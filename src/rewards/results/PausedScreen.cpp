#include "rewards/results/PausedScreen.h"

#include "platform/input/BackButton.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(PausedScreen)

void PausedScreen::onStart() {
    engine().time().setTimeScale(0.0f);
    // A back press closes the pause screen like a tap on it.
    engine().service<plat::BackButton>().add(
        [this] {
            engine().destroy(&object());
            return true;
        },
        this);
}

void PausedScreen::onDestroy() {
    UISingletonScreen<PausedScreen>::onDestroy();
    engine().time().setTimeScale(1.0f);
}

void PausedScreen::onPointerClick(const plat::PointerEventData&) { engine().destroy(&object()); }

} // namespace pipette
