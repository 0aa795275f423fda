/*
 * Detects a notched phone by model prefix first, then by exact screen size in either orientation.
 */
#include "framework/utils/DeviceUtil.h"

#include "platform/runtime/Engine.h"
#include "platform/system/DeviceProfile.h"

namespace pipette {

bool DeviceUtil::IsIphoneXDevice() {
    const plat::DeviceProfile& d = plat::Engine::current().service<plat::DeviceProfile>();
    // rfind with position 0 can match only at the start, so "iPhone10,3" passes.
    if (d.model().rfind("iPhone10", 0) == 0 || d.model().rfind("iPhone11", 0) == 0) return true;
    const int w = d.screenSize().x, h = d.screenSize().y;
    return (w == 2436 && h == 1125) || (w == 1125 && h == 2436) || (w == 720 && h == 1560) || (w == 1560 && h == 720);
}

} // namespace pipette
