#include "framework/utils/DeviceUtil.h"

#include "framework/utils/DevicePort.h"

namespace pipette {

bool DeviceUtil::IsIphoneXDevice() {
    const DevicePort& d = DevicePort::Of();
    if (d.Model.rfind("iPhone10", 0) == 0 || d.Model.rfind("iPhone11", 0) == 0) return true;
    const int w = d.ScreenWidth, h = d.ScreenHeight;
    return (w == 2436 && h == 1125) || (w == 1125 && h == 2436) || (w == 720 && h == 1560) || (w == 1560 && h == 720);
}

} // namespace pipette
