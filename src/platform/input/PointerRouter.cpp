/*
 * Queues pointer events and, in the input phase, runs the feeders, offers each event to the
 * interceptor and delivers the rest. A down searches the UI layout from its last entry to its
 * first, climbs the parents for a target and records a press under the pointer's id. Drags and the
 * release follow that record, whatever lies under the pointer by then. The record is checked
 * before each call, so a target that went away or was disabled is left alone.
 */
#include "platform/input/PointerRouter.h"

#include "platform/input/PointerTarget.h"
#include "platform/input/UITouchSurface.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/UICanvas.h"
#include "platform/widgets/UICanvases.h"
#include "platform/widgets/UIGraphic.h"

namespace plat {

PointerRouter::PointerRouter(Engine& engine) : m_engine(engine) {
    engine.addPhaseHook(FramePhase::Input, [this] { processQueue(); });
}

void PointerRouter::queue(const PointerEvent& event) { m_queue.push_back(event); }

int PointerRouter::addFeeder(Feeder feeder) {
    m_feeders.emplace_back(m_nextFeeder, std::move(feeder));
    return m_nextFeeder++;
}

void PointerRouter::removeFeeder(int id) {
    for (auto it = m_feeders.begin(); it != m_feeders.end(); ++it)
        if (it->first == id) {
            m_feeders.erase(it);
            return;
        }
}

glm::vec2 PointerRouter::lastPosition(int pointerId) const {
    auto it = m_lastPositions.find(pointerId);
    return it == m_lastPositions.end() ? glm::vec2(0.0f) : it->second;
}

SceneObject* PointerRouter::hitTest(glm::vec2 screen) const {
    std::vector<UILayoutEntry> entries = m_engine.service<UICanvases>().layout();
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        if (!it->reaches(screen)) continue; // cut off by a clip: as if not there
        UITouchSurface* surface = it->object->getComponent<UITouchSurface>();
        if (surface && surface->isActiveAndEnabled()) return it->object;
        UIGraphic* g = it->graphic;
        if (g && g->isActiveAndEnabled() && g->raycastTarget() && it->frame.containsScreenPoint(screen))
            return it->object;
    }
    return nullptr;
}

Component* PointerRouter::targetFor(SceneObject* element) {
    for (SceneObject* o = element; o;) {
        for (auto& c : o->components())
            if (!c->isDestroyed() && c->isActiveAndEnabled() && dynamic_cast<PointerTarget*>(c.get())) return c.get();
        // Tested after the object's own components, so a target on the canvas object itself still
        // counts.
        if (o->getComponent<UICanvas>()) break; // the pointer stops at the UI's root
        Transform* parent = o->transform().parent();
        o = parent ? &parent->object() : nullptr;
    }
    return nullptr;
}

// The handle is checked first because pointerTarget is a raw pointer into the same component and
// is valid only while the handle resolves. A press that found no target also gives null here.
PointerTarget* PointerRouter::live(const Press& p) const {
    Component* c = p.target.get();
    return c && c->isActiveAndEnabled() ? p.pointerTarget : nullptr;
}

void PointerRouter::processQueue() {
    int frame = m_engine.time().frameCount();
    // A feeder may remove itself when its script ends: walk a copy.
    auto feeders = m_feeders;
    // Feeders run before the queue is swapped out, so what they queue is delivered in this same
    // frame.
    for (auto& [id, f] : feeders) f(*this, frame);
    // Handlers may queue more events (a test, a replayed tap); they wait for the next frame.
    std::vector<PointerEvent> events;
    events.swap(m_queue);
    for (const PointerEvent& e : events)
        if (!m_interceptor || !m_interceptor(e)) deliver(e);
}

// An event the interceptor took does not get here, so it changes neither the count, the last
// position nor the presses.
void PointerRouter::deliver(const PointerEvent& e) {
    ++m_delivered;
    glm::vec2 previous = lastPosition(e.pointerId);
    m_lastPositions[e.pointerId] = e.position;
    PointerEventData data;
    data.pointerId = e.pointerId;
    data.position = e.position;
    data.delta = e.position - previous;
    SceneObject* hit = hitTest(e.position);
    if (hit) data.hit = hit->handle();

    auto it = m_presses.find(e.pointerId);
    switch (e.action) {
    case PointerAction::Down: {
        if (it != m_presses.end()) {
            // A press that never saw its release (a lost window event): close it without a click.
            Press old = it->second;
            // The record is erased before the handler runs, so isDown() is already false for this
            // pointer inside it; the copy supplies what the call needs.
            m_presses.erase(it);
            if (PointerTarget* t = live(old)) {
                PointerEventData up = data;
                up.pressPosition = old.pressPosition;
                up.pressed = old.object;
                t->onPointerUp(up);
            }
        }
        Press p;
        p.pressPosition = p.lastPosition = e.position;
        if (Component* target = targetFor(hit)) {
            p.target = target->handle<Component>();
            p.pointerTarget = dynamic_cast<PointerTarget*>(target);
            p.object = target->object().handle();
        }
        // Stored even without a target, so isDown() holds and the pointer's later drags and
        // release find a press that leads nowhere.
        m_presses[e.pointerId] = p;
        data.pressPosition = e.position;
        data.pressed = p.object;
        // A press starts with no movement. A pointer not seen before has the origin as its last
        // position, so a first press at (300, 200) would otherwise report a delta of (300, 200).
        data.delta = glm::vec2(0.0f);
        if (PointerTarget* t = live(p)) t->onPointerDown(data);
        break;
    }
    case PointerAction::Drag: {
        // The position was already stored above, so lastPosition() follows a hovering pointer too.
        if (it == m_presses.end()) return; // hovering: nothing is held
        data.delta = e.position - it->second.lastPosition;
        it->second.lastPosition = e.position;
        data.pressPosition = it->second.pressPosition;
        data.pressed = it->second.object;
        if (PointerTarget* t = live(it->second)) t->onPointerDrag(data);
        break;
    }
    case PointerAction::Up: {
        if (it == m_presses.end()) return;
        Press p = it->second;
        m_presses.erase(it);
        data.delta = e.position - p.lastPosition;
        data.pressPosition = p.pressPosition;
        data.pressed = p.object;
        PointerTarget* t = live(p);
        if (!t) return;
        // Pressed on one button and released over another, the first gets this call but no click.
        // Two child elements that lead up to the same target count as one, so pressing on one and
        // releasing on the other still clicks.
        t->onPointerUp(data);
        // The release handler may have closed the target; a click needs it still there.
        if (live(p) && targetFor(data.hit.get()) == p.target.get()) t->onPointerClick(data);
        break;
    }
    }
}

} // namespace plat
