#pragma once
#include <cstdint>
#include <vector>

#include "platform/runtime/Component.h"

namespace pipette {

// Talks to the app's Android vibration plug-in, a Java class reached through the Java bridge
// (only on Android; elsewhere nothing is sent). Every request asks the plug-in's static GetInstance for a fresh plug-in object (passing the
// name of this scene object) and calls SetVibrator(pattern, repeat) on it. Light shakes are
// spaced: one that comes less than vibratorTimeDelay seconds of game time after the previous
// one is dropped, not queued.
//
//   t = 0        PlayLightShake: m_isVibratoring = false, plug-in gets [15, 30], re-arm scheduled
//   t < delay    PlayLightShake is not called (Vibrator checks m_isVibratoring)
//   t = delay    InvokeTime: m_isVibratoring = true (game time: frozen while the time scale is 0)
//
// One instance lives for the whole run: it survives scene loads, and a later one (a reloaded
// scene's) removes itself at creation.
class VibratorAndroid : public plat::Component {
    PLAT_COMPONENT(VibratorAndroid, plat::Component)
public:
    static inline plat::Handle<VibratorAndroid> Instance;
    static constexpr int64_t LightShakeTime = 15;
    static constexpr int64_t LightShakeAmplitude = 30;

    bool m_isVibratoring = true; // a light shake may start
    float vibratorTimeDelay = 0.15f;

    static void describe(plat::ClassBuilder<VibratorAndroid>& c);

    void PlayLightShake();
    void ShowLightShake();
    // Sends the pattern [time, amplitude] once, however soon after the last one.
    void Vibrator(int64_t time, int64_t amplitude);
    void InvokeTime();

    void onCreate() override;
    void onDestroy() override;

private:
    void CallPlugin(const std::vector<int64_t>& pattern, int repeat);
};

} // namespace pipette
