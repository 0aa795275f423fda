#include "analytics/AnalyticsClasses.h"

#include "analytics/GAWrapper.h"
#include "platform/core/Reflection.h"

namespace pipette {

void registerAnalyticsClasses() { plat::ClassRegistry::global().add(GAWrapper::staticClassInfo()); }

} // namespace pipette
