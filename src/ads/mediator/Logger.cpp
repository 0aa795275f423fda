#include "ads/mediator/Logger.h"

#include "platform/base/Log.h"

namespace pipette {

void Logger::write(const std::string& text) { plat::Log::info("[ads]" + text); }

} // namespace pipette
