/*
 * Refuses an empty address with an error line and keeps the others in order, repeats included.
 */
#include "platform/system/UrlOpener.h"

#include "platform/base/Log.h"

namespace plat {

void UrlOpener::open(const std::string& url) {
    if (url.empty()) {
        Log::error("open URL: the address is empty");
        return;
    }
    m_opened.push_back(url);
    Log::info("open URL: " + url);
}

} // namespace plat
