#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Handle.h"

namespace plat {

class SceneObject;

enum class PointerAction { Down, Up, Drag };

// One pointer event as a window, a script or a test queues it; positions are screen pixels with
// the origin at the bottom-left corner, y up (the window flips its own y-down coordinates).
struct PointerEvent {
    PointerAction action = PointerAction::Down;
    glm::vec2 position{0.0f};
    int pointerId = 0;
};

// What a pointer target is told.
struct PointerEventData {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};         // since this pointer's previous event
    Handle<SceneObject> hit;       // topmost element under the pointer now (empty over nothing)
    Handle<SceneObject> pressed;   // the object whose target took the press
};

} // namespace plat
