#pragma once
#include <cstdint>

namespace pipette {

// The play controller's state. Stored as a 32-bit integer in content and state dumps.
enum class GameState : int32_t { Hall = 0, Gaming = 1, Result = 2 };

} // namespace pipette
