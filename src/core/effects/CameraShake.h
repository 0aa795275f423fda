#pragma once
#include "platform/runtime/Component.h"

namespace plat {
template <class T>
class ClassBuilder;
class SpriteDrawer;
} // namespace plat

namespace pipette {

// Shakes the camera it sits on about its y axis, fading out, with a white flash. A shake asked
// for while one runs makes the running one longer and stronger instead of starting another.
class CameraShake : public plat::Component {
    PLAT_COMPONENT(CameraShake, plat::Component)
public:
    plat::Handle<plat::SpriteDrawer> Flash;
    bool debugMode = false;
    float shakeAmount = 0.0f;
    float shakeDuration = 0.0f;
    float shakePercentage = 0.0f;
    float startAmount = 0.0f;
    float startDuration = 0.0f;
    bool isRunning = false;
    bool smooth = false;
    float smoothAmount = 5.0f;
    float defaultShake = 0.0f;
    float defaultDuration = 0.0f;
    float cameraXRot = 0.0f;

    static void describe(plat::ClassBuilder<CameraShake>& c);

    void ShakeIt();
    void ShakeCamera();
    void ShakeCamera(float amount, float duration);

    void onStart() override;

private:
    void StartShake();
    plat::Routine ShakeCo();
    void ShowFlash(bool on);
};

} // namespace pipette
