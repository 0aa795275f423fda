#pragma once

namespace pipette {

// Makes the framework's component classes known by name, for content.
void registerFrameworkClasses();

} // namespace pipette
