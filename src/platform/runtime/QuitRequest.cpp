/*
 * Latches the first quit reason and logs it; later requests change nothing.
 */
#include "platform/runtime/QuitRequest.h"

#include "platform/base/Log.h"

namespace plat {

void QuitRequest::request(const std::string& reason) {
    if (m_requested) return;
    m_requested = true;
    m_reason = reason;
    Log::info("quit requested: " + reason);
}

} // namespace plat
