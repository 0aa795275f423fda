/*
 * Builds the store page address from StorePagePrefix and the package id in the device profile,
 * then hands it to the platform's URL opener.
 */
#include "framework/events/RateEvent.h"

#include "platform/runtime/Engine.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/UrlOpener.h"

namespace pipette {

void RateEvent::Run() {
    plat::Engine& engine = plat::Engine::current();
    engine.service<plat::UrlOpener>().open(StorePagePrefix + engine.service<plat::DeviceProfile>().packageId());
}

} // namespace pipette
