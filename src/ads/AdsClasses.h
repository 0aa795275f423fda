#pragma once

namespace pipette {

// Makes the ad components known by name, for scenes and templates.
void registerAdsClasses();

} // namespace pipette
