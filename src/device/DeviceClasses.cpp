/*
 * Adds the class information of the device components to the global class registry. A new device
 * component needs its own line in registerDeviceClasses, or this function will not make it known
 * by name.
 */
#include "device/DeviceClasses.h"

#include "device/audio/AudioManager.h"
#include "device/audio/ButtonSound.h"
#include "device/haptics/VibratorAndroid.h"
#include "device/haptics/VibratorButton.h"
#include "device/notifications/MobileNotifications.h"
#include "platform/runtime/Reflection.h"

namespace pipette {

void registerDeviceClasses() {
    plat::ClassRegistry& r = plat::ClassRegistry::global();
    r.add(AudioManager::staticClassInfo());
    r.add(ButtonSound::staticClassInfo());
    r.add(VibratorAndroid::staticClassInfo());
    r.add(VibratorButton::staticClassInfo());
    r.add(MobileNotifications::staticClassInfo());
}

} // namespace pipette
