#pragma once
#include <glm/glm.hpp>
#include <string>

namespace plat {

// What the EventPump hands to the app: pointer events for the input router, keys, the back
// button (the phone's, or Escape), window changes and the application's pause and resume. Pointer positions are screen pixels
// of the game's screen (the letterboxed area), origin at its bottom-left, y up.
struct DisplayEvent {
    enum class Kind { PointerDown, PointerUp, PointerDrag, Key, Back, Wheel, Resized, Pause, Resume, Quit };
    Kind kind = Kind::Quit;
    int pointer = 0; // 0 for the mouse and the first finger down, 1.. for further fingers
    glm::vec2 position{0.0f};
    std::string key; // for Key: the key's name, e.g. "F12", "Space"
    float wheel = 0.0f; // for Wheel: notches turned, positive away from the player; at the mouse's position
};

} // namespace plat
