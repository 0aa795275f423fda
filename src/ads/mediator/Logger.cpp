/*
 * Writes each line to the engine log first, then, with DEBUG on, to a toast.
 */
#include "ads/mediator/Logger.h"

#include "ads/mediator/ToastMessage.h"
#include "platform/base/Log.h"

namespace pipette {

bool Logger::DEBUG = false;

void Logger::write(const std::string& text) {
    plat::Log::info("[ads]" + text);
    if (DEBUG) ToastMessage::Instance().showToastOnUiThread(text);
}

} // namespace pipette
