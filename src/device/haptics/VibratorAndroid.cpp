/*
 * Sends vibration patterns to the Java plug-in and paces the light shakes. PlayLightShake lowers
 * m_isVibratoring, sends its pattern and schedules InvokeTime, which raises the flag again;
 * Vibrator sends at once and leaves the flag alone. Both go through CallPlugin, which returns
 * early off Android while the flag and the timer still run.
 */
#include "device/haptics/VibratorAndroid.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/JavaBridge.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(VibratorAndroid)

void VibratorAndroid::describe(plat::ClassBuilder<VibratorAndroid>& c) {
    c.field("m_isVibratoring", &VibratorAndroid::m_isVibratoring)
        .field("vibratorTimeDelay", &VibratorAndroid::vibratorTimeDelay)
        .method("PlayLightShake", &VibratorAndroid::PlayLightShake)
        .method("ShowLightShake", &VibratorAndroid::ShowLightShake)
        .method("InvokeTime", &VibratorAndroid::InvokeTime);
}

void VibratorAndroid::onCreate() {
    // A duplicate destroys its whole scene object and returns before it can take over Instance.
    if (Instance && Instance.get() != this) {
        engine().destroy(&object());
        return;
    }
    Instance = handle<VibratorAndroid>();
    object().keepAcrossLoads();
}

void VibratorAndroid::onDestroy() {
    // A duplicate on its way out must not clear the surviving instance's handle.
    if (Instance.get() == this) Instance.reset();
}

void VibratorAndroid::CallPlugin(const std::vector<int64_t>& pattern, int repeat) {
    // The plug-in is Java: calling the bridge anywhere but on Android would take the app down.
    if (!engine().service<plat::DeviceProfile>().isAndroid()) return;
    plat::JavaBridge& bridge = engine().service<plat::JavaBridge>();
    plat::JavaValue plugin =
        bridge.callStatic(plat::JavaBridge::kVibratorPluginClass, "GetInstance", {plat::JavaValue(object().name())});
    if (!plugin.isObject()) return; // the bridge has logged why
    bridge.call(plugin, "SetVibrator", {plat::JavaValue(pattern), plat::JavaValue(repeat)});
}

void VibratorAndroid::PlayLightShake() {
    m_isVibratoring = false;
    CallPlugin({LightShakeTime, LightShakeAmplitude}, -1);
    // If InvokeTime never ran, the flag would stay false and later light shakes would be dropped.
    // With the default delay, a shake at 1.00 s bars others until 1.15 s.
    callLater("InvokeTime", vibratorTimeDelay);
}

void VibratorAndroid::ShowLightShake() {
    if (m_isVibratoring) PlayLightShake();
}

void VibratorAndroid::Vibrator(int64_t time, int64_t amplitude) { CallPlugin({time, amplitude}, -1); }

void VibratorAndroid::InvokeTime() { m_isVibratoring = true; }

} // namespace pipette
