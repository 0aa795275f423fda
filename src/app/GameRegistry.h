#pragma once

namespace pipette {

// Makes every component class of the engine and the game known by name, for content.
void registerAllClasses();

} // namespace pipette
