#pragma once
#include "platform/runtime/Component.h"

namespace pipette {

// Clicks a button audibly: put beside a UIButton, it plays the audio manager's button sound on
// every click. Templates of pop-ups cannot reach the scene's audio manager by reference, so the
// button asks AudioManager::Instance when it is clicked.
class ButtonSound : public plat::Component {
    PLAT_COMPONENT(ButtonSound, plat::Component)
public:
    static void describe(plat::ClassBuilder<ButtonSound>&) {}

    void onStart() override;
};

} // namespace pipette
