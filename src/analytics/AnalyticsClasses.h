#pragma once

namespace pipette {

// Makes the analytics components known by name, for scenes and templates.
void registerAnalyticsClasses();

} // namespace pipette
