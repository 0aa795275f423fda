#pragma once

namespace pipette {

// Makes the screen classes known by name for content: the screen manager and its bases, the
// in-game display and tutorial hand, the hall, settings, coin counter and rating screens, and the
// skin shop with its cells.
void registerScreensClasses();

} // namespace pipette
