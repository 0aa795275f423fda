#pragma once

namespace pipette {

// The level service kept by the service locator. Levels come from the level tables the play
// controller loads, so it holds no data yet and Init has nothing to do.
class LevelManager {
public:
    void Init() {}
};

} // namespace pipette
