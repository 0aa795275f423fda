#pragma once
#include <cstdint>
#include <string>

namespace pipette {

// One row of a level table, copied by value into the play controller. Only Name and Challenge
// are read by the game; the other fields are kept so a row survives a round trip unchanged.
struct LevelData {
    int32_t LevelID = 0;
    std::string Name;     // the level template is "Levels/" + Name
    int32_t Guide = 0;
    bool Challenge = false; // the challenge screen opens when this row is loaded
    bool Key = false;
    bool Bonus = false;
};

} // namespace pipette
