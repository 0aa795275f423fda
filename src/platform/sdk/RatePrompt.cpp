/*
 * Keeps the start count given to Init and writes it to the debug log; describe also exposes the
 * count as a field.
 */
#include "platform/sdk/RatePrompt.h"

#include <string>

#include "platform/base/Log.h"
#include "platform/runtime/ClassBuilder.h"

namespace plat {

PLAT_DEFINE_COMPONENT(RatePrompt)

void RatePrompt::describe(ClassBuilder<RatePrompt>& c) { c.field("m_appStarts", &RatePrompt::m_appStarts); }

void RatePrompt::Init(int appStarts) {
    m_appStarts = appStarts;
    Log::debug("rate prompt: the app has been opened " + std::to_string(appStarts) + " times");
}

} // namespace plat
