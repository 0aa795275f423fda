#include "framework/events/RateEvent.h"

#include "framework/utils/DevicePort.h"

namespace pipette {

void RateEvent::Run() {
    DevicePort& device = DevicePort::Of();
    device.OpenUrl(std::string(StorePagePrefix) + device.PackageId);
}

} // namespace pipette
