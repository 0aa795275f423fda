/*
 * Drives the life cycle of a scene node's components as the node's effective active state changes.
 * setActive and Transform::setParent both read the old state, make their change and then call
 * propagateActivationChange, which runs hooks only if the state really flipped. The walk goes
 * through the node's own components first and then its children. Hooks run in the middle of it and
 * may change the tree, so the state is read again before each component.
 */
#include "platform/runtime/SceneObject.h"

#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"

namespace plat {

SceneObject::SceneObject(Engine& engine, std::string name)
    : m_engine(engine), m_name(std::move(name)), m_transform(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::keepAcrossLoads() {
    Transform* t = &m_transform;
    while (t->parent()) t = t->parent();
    t->object().m_keep = true;
}

bool SceneObject::activeInHierarchy() const {
    for (const Transform* t = &m_transform; t; t = t->parent())
        if (!t->object().m_activeSelf) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (active == m_activeSelf) return;
    // Read before the flag changes: afterwards the old state can no longer be worked out.
    bool was = activeInHierarchy();
    m_activeSelf = active;
    propagateActivationChange(was);
}

std::string SceneObject::path() const {
    std::string p = m_name;
    for (const Transform* t = m_transform.parent(); t; t = t->parent()) p = t->object().name() + "/" + p;
    return p;
}

Component* SceneObject::addComponent(const ClassInfo& info) {
    if (!info.create) {
        Log::error("cannot add abstract component " + info.name + " to " + path());
        return nullptr;
    }
    return attach(info.create());
}

Component* SceneObject::attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->m_object = this;
    m_components.push_back(std::move(component));
    m_engine.registerComponent(c);
    // On an object that is inactive or still being built, the component is only registered;
    // onCreate waits until an activation walk reaches it.
    if (!m_building && !isDestroyed() && activeInHierarchy()) activateComponent(*c);
    return c;
}

Component* SceneObject::getComponent(const std::string& typeName) const {
    const ClassInfo* wanted = ClassRegistry::global().find(typeName);
    for (auto& c : m_components) {
        if (c->isDestroyed()) continue;
        // A registered type name also finds derived classes through isA; an unregistered one must
        // equal the component's own type name.
        if (wanted ? c->classInfo().isA(*wanted) : c->typeName() == typeName) return c.get();
    }
    return nullptr;
}

void SceneObject::propagateActivationChange(bool wasActive) {
    if (m_building || isDestroyed()) return;
    bool now = activeInHierarchy();
    // Switching on a child of an inactive parent gives false before and after, so no hook runs.
    if (now != wasActive) walkActivation(now);
}

void SceneObject::walkActivation(bool nowActive) {
    // Indexes, not iterators: a hook may add components or children while we walk.
    for (size_t i = 0; i < m_components.size(); ++i) {
        if (isDestroyed() || activeInHierarchy() != nowActive) return; // a hook changed our state
        Component& c = *m_components[i];
        if (c.isDestroyed()) continue;
        if (nowActive)
            activateComponent(c);
        else
            deactivateComponent(c);
    }
    for (size_t i = 0; i < m_transform.children().size(); ++i) {
        SceneObject& child = m_transform.children()[i]->object();
        // A child that is itself switched off was inactive before and stays so, hence its whole
        // subtree is skipped.
        if (child.m_activeSelf && !child.m_building) child.walkActivation(nowActive);
    }
}

void SceneObject::activateComponent(Component& c) {
    if (!c.m_created) {
        // Set before the hook, so an activation triggered from inside onCreate cannot create the
        // component twice.
        c.m_created = true;
        c.onCreate();
        // onCreate may have destroyed the component or deactivated the object; onEnable must not
        // follow then.
        if (c.isDestroyed() || !activeInHierarchy()) return;
    }
    if (c.m_enabled && !c.m_enabledCalled) {
        c.m_enabledCalled = true;
        c.onEnable();
        if (!c.m_started && !c.m_startQueued && !c.isDestroyed()) m_engine.queueStart(&c);
    }
}

void SceneObject::deactivateComponent(Component& c) {
    m_engine.routines().stopAll(c);
    // Pairs onDisable with an earlier onEnable: a component that was never enabled gets neither.
    if (c.m_enabledCalled) {
        c.m_enabledCalled = false;
        c.onDisable();
    }
}

} // namespace plat
