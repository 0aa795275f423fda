#pragma once

namespace pipette {

class DeviceUtil {
public:
    // A phone with a screen notch: the model names one ("iPhone10...", "iPhone11...") or the
    // screen has one of their pixel sizes (2436x1125, 720x1560, either way round).
    static bool IsIphoneXDevice();
};

} // namespace pipette
