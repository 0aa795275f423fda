#pragma once

namespace pipette {

// Makes the device-service components known by name for content: the audio manager and the
// button click sound, the vibration component and button, and the notifications placeholder.
void registerDeviceClasses();

} // namespace pipette
