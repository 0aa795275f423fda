/*
 * Implements the enable state of a component and forwards its routines and delayed calls to the
 * schedulers of the engine that owns its object. Named calls go through the class's reflected
 * methods. The flags m_created, m_enabledCalled, m_started and m_startQueued are shared with
 * Engine, which uses them to pair hooks and to start a component once.
 */
#include "platform/runtime/Component.h"

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace plat {

const ClassInfo& Component::staticClassInfo() {
    // A function-local static keeps one address for the whole run, so derived infos can hold it as
    // their base pointer.
    static const ClassInfo info = [] {
        ClassInfo i;
        i.name = "Component";
        return i;
    }();
    return info;
}

Transform& Component::transform() const { return m_object->transform(); }
Engine& Component::engine() const { return m_object->engine(); }

bool Component::isActiveAndEnabled() const {
    return m_enabled && !isDestroyed() && m_object->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    // Before creation, during a template build or under an inactive object just the flag changes
    // and no hook runs.
    if (!m_created || isDestroyed() || m_object->m_building || !m_object->activeInHierarchy()) return;
    if (enabled && !m_enabledCalled) {
        // Set before the hook, so an onEnable that disables its own component still gets the
        // matching onDisable.
        m_enabledCalled = true;
        onEnable();
        // onEnable may have destroyed the component or queued its start already, hence the checks
        // after it.
        if (!m_started && !m_startQueued && !isDestroyed()) engine().queueStart(this);
    } else if (!enabled && m_enabledCalled) {
        m_enabledCalled = false;
        onDisable();
    }
}

RoutineHandle Component::startRoutine(Routine routine, const std::string& name) {
    // Tests the object, not m_enabled: a disabled component on an active object can still start
    // routines.
    if (isDestroyed() || !m_object->activeInHierarchy()) {
        Log::error("routine " + (name.empty() ? std::string("(unnamed)") : name) + " not started: " +
                   m_object->path() + " is inactive");
        return RoutineHandle();
    }
    return engine().routines().start(*this, std::move(routine), name);
}

void Component::stopRoutine(const RoutineHandle& handle) {
    if (auto s = handle.state()) engine().routines().stop(s);
}

void Component::stopRoutine(const std::string& name) { engine().routines().stopByName(*this, name); }
void Component::stopAllRoutines() { engine().routines().stopAll(*this); }

void Component::callLater(const std::string& method, float delaySeconds) {
    // The name is looked up when the call falls due, so a misspelt method logs its error then, not
    // here. A negative delay counts as zero.
    engine().delayedCalls().schedule(*this, method, delaySeconds);
}
void Component::cancelCall(const std::string& method) { engine().delayedCalls().cancel(*this, method); }
void Component::cancelAllCalls() { engine().delayedCalls().cancelAll(*this); }
bool Component::isCallScheduled(const std::string& method) const {
    return engine().delayedCalls().isScheduled(*this, method);
}

bool Component::callMethod(const std::string& method) { return callMethod(method, Json()); }

// True means the method was found. It is also returned when a typed method rejects the argument
// and skips its body.
bool Component::callMethod(const std::string& method, const Json& arg) {
    const MethodInfo* m = classInfo().findMethod(method);
    if (!m) {
        Log::error(typeName() + " on " + m_object->path() + " has no method " + method);
        return false;
    }
    m->call(*this, arg);
    return true;
}

} // namespace plat
