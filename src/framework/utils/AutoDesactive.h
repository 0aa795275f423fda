#pragma once
#include <string>

#include "platform/runtime/Component.h"

namespace pipette {

// Ends the life of its scene object: after a delay once Init() is called, at the end of an
// animation (an animation event calls OnAnimationPlayFinished), or when it is disabled.
class AutoDesactive : public plat::Component {
    PLAT_COMPONENT(AutoDesactive, plat::Component)
public:
    float Delay = 1.0f;
    bool IgnoreTimeScale = false;    // count Delay in real time, so a paused game still ends it
    bool DismissByAnimEvent = false;
    bool DismissWhenInvisible = false;

    static void describe(plat::ClassBuilder<AutoDesactive>& c);

    // Starts the countdown: Delay seconds later the object is destroyed.
    void Init();
    void Desactive(); // hides the object
    void OnAnimationPlayFinished(int animId);
    void OnAnimationPlayFinished2(std::string animId);

    void onDisable() override;

private:
    plat::Routine DelayDestroyCo();
};

} // namespace pipette
