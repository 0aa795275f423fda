#pragma once
#include <string>

#include "platform/input/PointerEvent.h"

namespace plat {

// What the display's event pump hands to the app: pointer events ready for the PointerRouter
// (screen pixels of the game's screen, the letterboxed area, origin at its bottom-left, y up;
// pointer 0 is the mouse and the first finger down, further fingers 1, 2, ...), keys, window
// changes and the application's pause and resume.
struct DisplayEvent {
    enum class Kind { Pointer, Key, Resized, Pause, Resume, Quit };
    Kind kind = Kind::Quit;
    PointerEvent pointer; // for Pointer
    std::string key;      // for Key: the key's name, e.g. "F12", "Escape", "AC Back"
};

} // namespace plat
