#pragma once
#include <cstdint>

namespace pipette {

// The game's vibrations. Every one honours the player's setting (User.VibratorEnable, read on
// each call) and goes to VibratorAndroid; the light ones are spaced there.
class Vibrator {
public:
    // A light shake, unless the last one was less than the spacing ago.
    static void VibratorMedium();
    static void VibratorLight() { VibratorMedium(); }
    static void ImpactLight() { VibratorMedium(); }
    // The short buzz of drawing paint, [5, 25] on every call: the caller spaces them.
    static void VibratorDraw();
    // The device's default one-shot vibration.
    static void Vibrate();
    static void VibratorHeavy() {}
    static void VibrateDefault() {}

    static constexpr int64_t DrawTime = 5;
    static constexpr int64_t DrawAmplitude = 25;

private:
    static bool Enabled();
};

} // namespace pipette
