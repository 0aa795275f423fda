/*
 * Holds a scene node's state and finds components on the node, below it or above it. The node owns
 * its components, while parent and child links live in its Transform, so tree searches go from
 * transform to transform and back to each object. Destroyed components can still sit in the list,
 * which is why the lookups test for them. Activity has two levels: the node's own flag, and the
 * result of combining it with the flags of its ancestors.
 */
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Transform.h"

namespace plat {

class Engine;

// A node of the scene: a name, an active flag, a layer, a transform and components.
// Created and owned by the Engine; user code keeps Handles, never raw pointers across frames.
class SceneObject {
public:
    SceneObject(Engine& engine, std::string name);
    ~SceneObject();
    // The transform and the components point back to this object, so a copy would carry links to
    // the original.
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Engine& engine() const { return m_engine; }
    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }
    int layer() const { return m_layer; }
    void setLayer(int layer) { m_layer = layer; }
    int scene() const { return m_scene; }
    void setScene(int scene) { m_scene = scene; }
    bool keptAcrossLoads() const { return m_keep; }
    // Like the root of the tree it belongs to: keeping a child keeps its root.
    void keepAcrossLoads();

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    // The flag lives in the shared token, not in the object, and handle() passes that same token
    // on.
    bool isDestroyed() const { return !m_token->alive; }

    Handle<SceneObject> handle() { return Handle<SceneObject>(this, m_token); }
    const std::shared_ptr<LifeToken>& token() const { return m_token; }
    std::string path() const; // "Root/Child/Leaf"

    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        // attach returns the pointer it was given, so casting it back to T is valid. On an active
        // object onCreate and onEnable have already run by then.
        return static_cast<T*>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component* addComponent(const ClassInfo& info);
    // Takes ownership. Anything onCreate relies on must be set before the call, because the hook
    // can run inside it.
    Component* attach(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        // The earliest attached match wins, and a component of a class derived from T matches too.
        for (auto& c : m_components)
            if (!c->isDestroyed())
                if (T* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    Component* getComponent(const std::string& typeName) const;
    // May include destroyed components, so callers that walk it must check isDestroyed themselves.
    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    friend class Template;
    // Runs onCreate/onEnable or onDisable through the subtree when activeInHierarchy changed.
    void propagateActivationChange(bool wasActive);
    void walkActivation(bool nowActive);
    void activateComponent(Component& c);
    void deactivateComponent(Component& c);

    Engine& m_engine;
    std::string m_name;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
    std::shared_ptr<LifeToken> m_token = std::make_shared<LifeToken>();
    int m_layer = 0;
    int m_scene = 0;
    // This object's own switch only: it stays true under an inactive parent, where
    // activeInHierarchy is false.
    bool m_activeSelf = true;
    // keepAcrossLoads sets this on the root alone, so a child of a kept tree can still report
    // false.
    bool m_keep = false;
    bool m_building = false; // set while a template builds the tree: no life-cycle calls yet
};

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    // Tested again at each level of the recursion, which cuts off an inactive branch at its top.
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    // Depth first: the first child's whole subtree is searched before the second child is looked
    // at.
    for (Transform* c : m_transform.children())
        if (T* t = c->object().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* SceneObject::getComponentInParent() const {
    // Starts at this object and ignores the active flags, so a component on an inactive ancestor
    // is found as well.
    for (const Transform* t = &m_transform; t; t = t->parent())
        if (T* c = t->object().getComponent<T>()) return c;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (auto& c : m_components)
        if (!c->isDestroyed())
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : m_transform.children()) {
        auto sub = ch->object().getComponentsInChildren<T>(includeInactive);
        // Keeps the order parent before children, with siblings in their list order.
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

} // namespace plat
