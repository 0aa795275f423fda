#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/DisplayEvent.h"

namespace plat {

class Window;

// Drains the window system's event queue and turns what the game cares about into
// DisplayEvents: the left mouse button and touches as pointers in the window's screen points,
// key presses, the back button (Android's, which SDL reports as the AC Back key, or Escape on a
// keyboard) as Back rather than a key, turns of the mouse wheel, size changes (after which the
// window's layout is current), pause and resume,
// and quit. The mouse is pointer 0; each finger keeps one pointer slot from down to up, and a
// freed slot is reused by the next finger down.
class EventPump {
public:
    explicit EventPump(Window& window) : m_window(window) {}

    std::vector<DisplayEvent> poll();

private:
    void pointer(std::vector<DisplayEvent>& out, DisplayEvent::Kind kind, int id, glm::vec2 drawablePixel) const;
    int fingerSlot(long long finger, bool allocate);

    Window& m_window;
    bool m_mouseDown = false;
    std::vector<long long> m_fingers; // finger id per pointer slot; -1 when the slot is free
};

} // namespace plat
