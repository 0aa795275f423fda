/*
 * Tests the player's setting before a request leaves, then hands patterned shakes to the scene's
 * VibratorAndroid and the default one-shot to the engine's DeviceVibration service, which needs no
 * scene component.
 */
#include "device/haptics/Vibrator.h"

#include "device/haptics/VibratorAndroid.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/system/DeviceVibration.h"

namespace pipette {
namespace {
VibratorAndroid* android() {
    VibratorAndroid* v = VibratorAndroid::Instance.get();
    if (!v) plat::Log::error("Vibrator: the scene has no VibratorAndroid");
    return v;
}
} // namespace

bool Vibrator::Enabled() { return Game::User().VibratorEnable.Value(); }

void Vibrator::VibratorMedium() {
    if (!Enabled()) return;
    VibratorAndroid* v = android();
    // PlayLightShake does not test the flag itself, so without this check calls closer together
    // than the delay would all be sent.
    if (v && v->m_isVibratoring) v->PlayLightShake();
}

void Vibrator::VibratorDraw() {
    if (!Enabled()) return;
    if (VibratorAndroid* v = android()) v->Vibrator(DrawTime, DrawAmplitude);
}

void Vibrator::Vibrate() {
    if (Enabled()) plat::Engine::current().service<plat::DeviceVibration>().vibrateDefault();
}

} // namespace pipette
