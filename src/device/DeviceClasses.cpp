#include "device/DeviceClasses.h"

#include "device/AudioManager.h"
#include "device/ButtonSound.h"
#include "device/MobileNotifications.h"
#include "device/VibratorAndroid.h"
#include "device/VibratorButton.h"
#include "platform/core/Reflection.h"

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
