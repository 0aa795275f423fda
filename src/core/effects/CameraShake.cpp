/*
 * Turns the camera by a random yaw every frame while a decaying duration runs out, and fades a
 * flash sprite alongside. The ShakeCamera calls and ShakeIt only set the shared amount and
 * duration, then go through StartShake, which starts ShakeCo if it is not running. A running
 * ShakeCo reads those fields afresh each frame, so a new request takes effect in the loop already
 * under way.
 */
#include "core/effects/CameraShake.h"

#include <algorithm>

#include "platform/base/GlobalRandom.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/TweenHelpers.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(CameraShake)

void CameraShake::describe(plat::ClassBuilder<CameraShake>& c) {
    c.field("Flash", &CameraShake::Flash)
        .field("debugMode", &CameraShake::debugMode)
        .field("shakeAmount", &CameraShake::shakeAmount)
        .field("shakeDuration", &CameraShake::shakeDuration)
        .field("shakePercentage", &CameraShake::shakePercentage)
        .field("startAmount", &CameraShake::startAmount)
        .field("startDuration", &CameraShake::startDuration)
        .field("isRunning", &CameraShake::isRunning)
        .field("smooth", &CameraShake::smooth)
        .field("smoothAmount", &CameraShake::smoothAmount)
        .field("defaultShake", &CameraShake::defaultShake)
        .field("defaultDuration", &CameraShake::defaultDuration)
        .field("cameraXRot", &CameraShake::cameraXRot)
        .method("ShakeIt", &CameraShake::ShakeIt);
}

// The pose and the defaults are read before a debug shake starts: its first step already runs
// inside the call and turns the camera about the stored pitch.
void CameraShake::onStart() {
    defaultShake = shakeAmount;
    defaultDuration = shakeDuration;
    cameraXRot = transform().eulerAngles().x;
    if (debugMode) ShakeCamera();
}

void CameraShake::ShakeCamera() {
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    StartShake();
}

// Adds to what is left of the current shake, then makes the sum the new starting point, so the
// fade begins again from full strength.
void CameraShake::ShakeCamera(float amount, float duration) {
    shakeAmount += amount;
    shakeDuration += duration;
    startAmount = shakeAmount;
    startDuration = shakeDuration;
    StartShake();
}

// Clears the remainder first, so repeated calls restart the default shake instead of piling up.
void CameraShake::ShakeIt() {
    shakeAmount = 0.0f;
    shakeDuration = 0.0f;
    ShakeCamera(defaultShake, defaultDuration);
}

void CameraShake::StartShake() {
    if (!isRunning) startRoutine(ShakeCo(), "ShakeCo");
}

void CameraShake::ShowFlash(bool on) {
    if (plat::SpriteDrawer* flash = Flash.get()) flash->object().setActive(on);
}

namespace {
// Draws points in the cube from -1 to 1 until one lies in the unit ball: (1, 1, 1) has a squared
// length of 3 and is thrown away.
glm::vec3 insideUnitSphere() {
    for (;;) {
        glm::vec3 p(plat::GlobalRandom::range(-1.0f, 1.0f), plat::GlobalRandom::range(-1.0f, 1.0f),
                    plat::GlobalRandom::range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}
} // namespace

plat::Routine CameraShake::ShakeCo() {
    isRunning = true;
    ShowFlash(true);
    if (plat::SpriteDrawer* flash = Flash.get()) {
        flash->color = glm::vec4(1.0f);
        auto fade = plat::tweenColor([flash] { return flash->color; }, [flash](const glm::vec4& c) { flash->color = c; },
                                     glm::vec4(1.0f, 1.0f, 1.0f, 0.5f), 0.6f, *flash);
        fade->setEase(plat::Ease::Linear);
        // The flash goes off after its 0.6 s fade or at the end of the shake, whichever comes
        // first.
        plat::makeSequence(*this)->append(fade).appendCallback([this] { ShowFlash(false); });
    }
    while (shakeDuration > 0.01f) {
        float dt = engine().time().deltaTime();
        glm::vec3 rotationAmount = insideUnitSphere() * shakeAmount;
        shakePercentage = startDuration > 0.0f ? shakeDuration / startDuration : 0.0f;
        shakeAmount = startAmount * shakePercentage;
        // The duration shrinks by a share of itself, so it is not a time in seconds: from 1, a
        // frame of 0.02 s leaves 1 - 0.11 = 0.89, and the next frame sets the amount to 89% of the
        // start. The loop ends at 0.01 or below.
        shakeDuration *= 1.0f - std::clamp(dt * 5.5f, 0.0f, 1.0f);
        glm::quat target = plat::Transform::fromEuler({cameraXRot, rotationAmount.y, 0.0f});
        if (smooth)
            transform().setLocalRotation(
                glm::slerp(transform().localRotation(), target, std::clamp(dt * smoothAmount, 0.0f, 1.0f)));
        else
            transform().setLocalRotation(target);
        co_await plat::NextFrame{};
    }
    ShowFlash(false);
    isRunning = false;
}

} // namespace pipette
