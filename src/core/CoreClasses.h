#pragma once

namespace pipette {

// Makes the puzzle's component classes known by name, for scenes and level templates.
void registerCoreClasses();

} // namespace pipette
