#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/runtime/DelayedCalls.h"
#include "platform/runtime/GameTime.h"
#include "platform/runtime/MainThreadQueue.h"
#include "platform/runtime/RoutineScheduler.h"
#include "platform/runtime/SceneObject.h"

namespace plat {

// The phases of one frame, in order. Subsystems (input, physics, tweens, animation, rendering)
// hook themselves into their phase; the engine itself runs components, routines, delayed calls,
// destruction and the main-thread queue.
enum class FramePhase {
    Input,       // pointer events are routed
    Physics,     // once per fixed step, after the components' onFixedUpdate
    Update,      // after components' onStart / onUpdate
    Tweens,      // after routines and delayed calls
    Animation,
    LateUpdate,  // after components' onLateUpdate
    Render,
    Count
};

// One world of scene objects with its frame loop. One Engine is current at a time (the app's, or
// a test's); components reach it through Engine::current() or their object.
//
// Frame order (runFrame):
//   pending scene unloads -> input -> fixed steps (onFixedUpdate, physics) -> onStart of new
//   components, then onUpdate -> routines -> delayed calls -> tweens -> animators -> onLateUpdate
//   -> render -> end-of-frame routines -> pending destructions -> main-thread queue
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool hasCurrent();

    // Objects.
    SceneObject* createObject(const std::string& name, Transform* parent = nullptr);
    // Marks the object and its subtree destroyed now; they are freed at the end of the frame.
    void destroy(SceneObject* object);
    void destroy(Component* component);
    void destroyImmediate(SceneObject* object);
    // Every object goes, its components hearing onDisable/onDestroy while every service still
    // exists; the destructor starts with this, and a process about to end calls it on its own.
    void destroyAllObjects();
    SceneObject* find(const std::string& path) const; // "Root/Child" among live root objects
    std::vector<SceneObject*> roots() const;
    std::vector<SceneObject*> allObjects() const; // live objects in creation order
    template <class T>
    T* findComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;
    // Template building creates objects without life-cycle calls, then starts them together.
    void beginBuild(SceneObject* root);
    void endBuild(SceneObject* root, bool activate = true);

    // Frame loop.
    void runFrame();
    void setFrameStep(double seconds); // > 0: every frame advances the clock by exactly this much (needs a ManualClock)
    void addPhaseHook(FramePhase phase, std::function<void()> hook);
    void pause(bool paused); // application pause/resume: every live component hears it
    bool paused() const { return m_paused; }

    GameTime& time() { return m_time; }
    const GameTime& time() const { return m_time; }
    RoutineScheduler& routines() { return m_routines; }
    DelayedCalls& delayedCalls() { return m_delayed; }
    MainThreadQueue& mainQueue() { return m_queue; }

    // Subsystem services created on first use, one per engine (tweens, resources, physics...).
    template <class T>
    T& service();
    template <class T>
    T* findService() const;

    // Scenes: every object belongs to a scene id; loading a scene (not additively) destroys every
    // object of other scenes that is not kept across loads.
    int createSceneId(const std::string& name);
    int sceneId(const std::string& name) const; // -1 when not loaded
    std::string sceneName(int id) const;
    std::vector<std::string> loadedScenes() const;
    int activeScene() const { return m_activeScene; }
    void setActiveScene(int id) { m_activeScene = id; }
    void unloadSceneObjects(int id);
    void forgetScene(int id);
    void queueBeforeFrame(std::function<void()> work); // runs at the start of the next frame

private:
    friend class SceneObject;
    friend class Component;
    void registerComponent(Component* c);
    void queueStart(Component* c);
    void runStarts();
    void flushDestroyed();
    void markDestroyed(SceneObject* object);
    template <class Fn>
    void forEachLiveComponent(Fn fn);

    GameTime m_time;
    RoutineScheduler m_routines;
    DelayedCalls m_delayed;
    MainThreadQueue m_queue;
    std::vector<std::unique_ptr<SceneObject>> m_objects;
    std::vector<Component*> m_components; // in creation order; compacted when destruction flushes
    std::vector<Component*> m_startQueue;
    std::vector<SceneObject*> m_pendingDestroy;
    std::vector<Component*> m_pendingComponentDestroy;
    std::vector<std::function<void()>> m_hooks[static_cast<int>(FramePhase::Count)];
    std::vector<std::function<void()>> m_beforeFrame;
    std::vector<std::function<void()>> m_runningBeforeFrame; // the two swap, keeping their capacity
    std::map<std::type_index, std::shared_ptr<void>> m_services;
    std::map<int, std::string> m_scenes;
    int m_nextScene = 1;
    int m_activeScene = 0;
    double m_frameStep = 0.0;
    bool m_paused = false;
    Engine* m_previous = nullptr;
};

template <class T>
T& Engine::service() {
    auto it = m_services.find(std::type_index(typeid(T)));
    if (it != m_services.end()) return *static_cast<T*>(it->second.get());
    auto s = std::make_shared<T>(*this);
    T& ref = *s;
    m_services[std::type_index(typeid(T))] = s;
    return ref;
}

template <class T>
T* Engine::findService() const {
    auto it = m_services.find(std::type_index(typeid(T)));
    return it == m_services.end() ? nullptr : static_cast<T*>(it->second.get());
}

template <class T>
T* Engine::findComponent(bool includeInactive) const {
    for (Component* c : m_components)
        if (!c->isDestroyed() && (includeInactive || c->object().activeInHierarchy()))
            if (T* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Engine::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (Component* c : m_components)
        if (!c->isDestroyed() && (includeInactive || c->object().activeInHierarchy()))
            if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

} // namespace plat
