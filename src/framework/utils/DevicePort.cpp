/*
 * Finds the current engine's DevicePort and records each requested URL in call order, besides
 * logging it.
 */
#include "framework/utils/DevicePort.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"

namespace pipette {

DevicePort& DevicePort::Of() { return plat::Engine::current().service<DevicePort>(); }

void DevicePort::OpenUrl(const std::string& url) {
    m_opened.push_back(url);
    plat::Log::info("open url " + url);
}

} // namespace pipette
