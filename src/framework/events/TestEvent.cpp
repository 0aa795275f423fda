/*
 * Writes one info line, "test", to the log per run.
 */
#include "framework/events/TestEvent.h"

#include "platform/base/Log.h"

namespace pipette {

void TestEvent::Run() { plat::Log::info("test"); }

} // namespace pipette
