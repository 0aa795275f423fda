/*
 * Adds the analytics wrapper's class info to the global class registry.
 */
#include "analytics/AnalyticsClasses.h"

#include "analytics/wrapper/GAWrapper.h"
#include "platform/runtime/Reflection.h"

namespace pipette {

void registerAnalyticsClasses() { plat::ClassRegistry::global().add(GAWrapper::staticClassInfo()); }

} // namespace pipette
