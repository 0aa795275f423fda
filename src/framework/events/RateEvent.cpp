#include "framework/events/RateEvent.h"

#include "platform/core/Engine.h"
#include "platform/device/DeviceProfile.h"
#include "platform/device/UrlOpener.h"

namespace pipette {

void RateEvent::Run() {
    plat::Engine& engine = plat::Engine::current();
    engine.service<plat::UrlOpener>().open(StorePagePrefix + engine.service<plat::DeviceProfile>().packageId());
}

} // namespace pipette
