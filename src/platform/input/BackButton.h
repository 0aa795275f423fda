#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/Handle.h"

namespace plat {

class Component;
class Engine;
class SceneObject;

// The phone's back button (Escape on the desktop). A press is queued by the window, an input
// script or a test and delivered in the input phase of the next frame to the handlers, the one
// added last first: the first that returns true has taken it, and nothing older hears of it.
// So whatever opened last (a pop-up over the game, a screen over the hall) answers first, and
// a handler added at start-up answers what nothing above it wants. A press nobody takes is only
// logged.
//
// A handler with an owner is asked only while the owner is enabled in an active object, and
// is dropped once the owner is destroyed.
class BackButton {
public:
    using Handler = std::function<bool()>;

    explicit BackButton(Engine& engine);

    int add(Handler handler, const Component* owner = nullptr);
    // A pop-up's way out: a press calls `press` while `button` (the pop-up's decline or cancel
    // button) is shown, and is kept either way, so nothing under the pop-up hears it. `button` is
    // read at each press: it may show late, or go.
    int addWayOut(const Handle<SceneObject>& button, std::function<void()> press, const Component* owner);
    void remove(int id);
    size_t handlerCount() const { return m_handlers.size(); }

    void press() { ++m_queued; }
    int pendingPresses() const { return m_queued; }
    // Delivers the queued presses; the input phase calls it.
    void processQueue();

private:
    struct Entry {
        int id;
        Handler fn;
        const Component* owner;
        std::weak_ptr<LifeToken> token;
    };
    bool deliver();
    bool asks(const Entry& e) const;

    std::vector<Entry> m_handlers; // oldest first
    int m_nextId = 1;
    int m_queued = 0;
};

} // namespace plat
