#pragma once
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/input/PointerEvent.h"
#include "platform/runtime/Handle.h"

namespace plat {

class Component;
class Engine;
class PointerTarget;
class SceneObject;

// Routes pointer events to the UI on the input phase of each frame. Events are queued by the
// window, an input script or a test and delivered in order:
//   down: the topmost element under the pointer that takes it (a raycast-target graphic whose
//         rectangle holds the point, or a touch surface, which holds every point; a part cut
//         off by a UIClipRect holds none) is found, last drawn first; the first pointer target on it or up its parents gets the press.
//         An element without a target up its chain still swallows the press.
//   drag: goes to the target that took the press.
//   up:   goes to the target that took the press; if the element under the pointer now leads
//         to that same target, it also gets a click.
// Targets that are destroyed, disabled or deactivated while held get nothing more.
//
// An overlay drawn above every canvas (the developer overlay) may take events before the UI
// sees them: what its interceptor takes is delivered to nobody else.
class PointerRouter {
public:
    explicit PointerRouter(Engine& engine);

    void queue(const PointerEvent& event);
    void down(glm::vec2 position, int pointerId = 0) { queue({PointerAction::Down, position, pointerId}); }
    void up(glm::vec2 position, int pointerId = 0) { queue({PointerAction::Up, position, pointerId}); }
    void drag(glm::vec2 position, int pointerId = 0) { queue({PointerAction::Drag, position, pointerId}); }
    size_t pendingEvents() const { return m_queue.size(); }

    // Called at the start of every input phase, before the queue is delivered (input scripts).
    using Feeder = std::function<void(PointerRouter&, int frame)>;
    int addFeeder(Feeder feeder);
    void removeFeeder(int id);

    // Sees every event first; an event it answers true for goes no further. One at a time.
    using Interceptor = std::function<bool(const PointerEvent&)>;
    void setInterceptor(Interceptor interceptor) { m_interceptor = std::move(interceptor); }

    // The topmost element that takes the pointer at a screen point, or null.
    SceneObject* hitTest(glm::vec2 screen) const;
    // The pointer target an element's events go to (it or its nearest parent with one), or null.
    static Component* targetFor(SceneObject* element);

    bool isDown(int pointerId = 0) const { return m_presses.count(pointerId) > 0; }
    glm::vec2 lastPosition(int pointerId = 0) const;
    int deliveredEvents() const { return m_delivered; }

    // Delivers what is queued now; the input phase calls it.
    void processQueue();

private:
    struct Press {
        Handle<Component> target;
        PointerTarget* pointerTarget = nullptr;
        Handle<SceneObject> object;
        glm::vec2 pressPosition{0.0f};
        glm::vec2 lastPosition{0.0f};
    };
    void deliver(const PointerEvent& e);
    PointerTarget* live(const Press& p) const;

    Engine& m_engine;
    std::vector<PointerEvent> m_queue;
    std::map<int, Press> m_presses;
    std::map<int, glm::vec2> m_lastPositions;
    std::vector<std::pair<int, Feeder>> m_feeders;
    Interceptor m_interceptor;
    int m_nextFeeder = 1;
    int m_delivered = 0;
};

} // namespace plat
