/*
 * Owns the scene objects and drives them through one frame at a time. runFrame advances the clock,
 * then runs hooks, components, routines and delayed calls in a fixed order. Destruction has two
 * stages: destroy() clears the life tokens at once and queues the pointer, and flushDestroyed()
 * later runs the closing hooks and frees the memory. Raw pointers in m_components and m_startQueue
 * therefore stay usable during a normal frame. New components wait in m_startQueue until
 * runStarts() picks them up.
 */
#include "platform/runtime/Engine.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "platform/base/Log.h"

namespace plat {
namespace {
// Engines nest: each remembers the one it replaced and restores it when destroyed, so they must be
// destroyed in reverse order of creation.
Engine* g_current = nullptr;

// Lists a parent before its children, which is also the order in which the destroy hooks run.
void collectSubtree(SceneObject* o, std::vector<SceneObject*>& out) {
    out.push_back(o);
    for (Transform* c : o->transform().children()) collectSubtree(&c->object(), out);
}
} // namespace

Engine::Engine() : m_routines(*this), m_delayed(*this) {
    m_previous = g_current;
    g_current = this;
    // Taking the first reading here keeps time that passed on the clock before the engine existed
    // out of the first frame's delta.
    m_time.m_startReal = m_time.m_clock->seconds();
    m_time.m_lastReal = m_time.m_startReal;
    m_scenes[0] = "";
}

// Objects go before services because their hooks may use them, and g_current is restored last so
// that destructors can still reach this engine.
Engine::~Engine() {
    destroyAllObjects();
    m_objects.clear();
    m_services.clear();
    g_current = m_previous;
}

Engine& Engine::current() {
    assert(g_current && "no engine is current");
    return *g_current;
}

bool Engine::hasCurrent() { return g_current != nullptr; }

void GameTime::setClock(std::shared_ptr<Clock> clock) {
    m_clock = std::move(clock);
    // A new clock may count from another zero. Rereading it stops the next frame from seeing the
    // difference as elapsed time; game time itself carries on.
    m_startReal = m_clock->seconds();
    m_lastReal = m_startReal;
}

SceneObject* Engine::createObject(const std::string& name, Transform* parent) {
    m_objects.push_back(std::make_unique<SceneObject>(*this, name));
    SceneObject* o = m_objects.back().get();
    o->m_scene = m_activeScene;
    if (parent) {
        // A child added under an object being built is held back with it, and it joins the
        // parent's scene instead of the active one.
        o->m_building = parent->object().m_building;
        o->m_scene = parent->object().m_scene;
        o->transform().setParent(parent, false);
    }
    return o;
}

void Engine::registerComponent(Component* c) { m_components.push_back(c); }

void Engine::queueStart(Component* c) {
    c->m_startQueued = true;
    m_startQueue.push_back(c);
}

void Engine::beginBuild(SceneObject* root) { root->m_building = true; }

void Engine::endBuild(SceneObject* root, bool activate) {
    std::vector<SceneObject*> all;
    collectSubtree(root, all);
    // The flag is cleared on the whole subtree before activation starts, because setEnabled()
    // skips its hooks while it is set.
    for (SceneObject* o : all) o->m_building = false;
    if (activate && root->activeInHierarchy()) root->walkActivation(true);
}

void Engine::markDestroyed(SceneObject* object) {
    std::vector<SceneObject*> all;
    collectSubtree(object, all);
    for (SceneObject* o : all) {
        o->m_token->alive = false;
        for (auto& c : o->m_components) c->m_token->alive = false;
    }
    // Just the top object is queued; the flush collects its subtree again.
    m_pendingDestroy.push_back(object);
}

void Engine::destroy(SceneObject* object) {
    if (!object || object->isDestroyed()) return;
    markDestroyed(object);
}

void Engine::destroy(Component* component) {
    if (!component || component->isDestroyed()) return;
    component->m_token->alive = false;
    m_pendingComponentDestroy.push_back(component);
}

void Engine::destroyAllObjects() {
    for (SceneObject* r : roots()) markDestroyed(r);
    flushDestroyed();
}

void Engine::destroyImmediate(SceneObject* object) {
    destroy(object);
    flushDestroyed();
}

void Engine::flushDestroyed() {
    // A destroy hook may destroy more; loop until nothing is pending.
    while (!m_pendingDestroy.empty() || !m_pendingComponentDestroy.empty()) {
        std::vector<Component*> comps;
        // Swapping leaves the member list empty, so components destroyed by the hooks below are
        // gathered for the next pass.
        comps.swap(m_pendingComponentDestroy);
        std::unordered_set<Component*> alone(comps.begin(), comps.end()); // already heard their hooks
        std::unordered_set<Component*> deadComponents = alone;
        for (Component* c : comps) {
            if (c->m_enabledCalled) {
                c->m_enabledCalled = false;
                c->onDisable();
            }
            if (c->m_created) c->onDestroy();
        }
        std::vector<SceneObject*> pending;
        // Taken after the component hooks, so objects those hooks destroyed are handled in this
        // pass.
        pending.swap(m_pendingDestroy);
        std::vector<SceneObject*> all;
        for (SceneObject* root : pending) collectSubtree(root, all);
        std::unordered_set<SceneObject*> deadObjects(all.begin(), all.end());
        // onDisable runs over the whole dying set before the first onDestroy, so no object in it
        // is torn down while another is still enabled.
        for (SceneObject* o : all)
            for (auto& c : o->m_components) {
                if (alone.count(c.get())) continue;
                deadComponents.insert(c.get());
                if (c->m_enabledCalled) {
                    c->m_enabledCalled = false;
                    c->onDisable();
                }
            }
        for (SceneObject* o : all)
            for (auto& c : o->m_components)
                if (c->m_created && !alone.count(c.get())) c->onDestroy();

        // The raw pointers must leave both lists before the owning unique_ptrs free the
        // components.
        m_components.erase(std::remove_if(m_components.begin(), m_components.end(),
                                          [&](Component* c) { return deadComponents.count(c) > 0; }),
                           m_components.end());
        m_startQueue.erase(std::remove_if(m_startQueue.begin(), m_startQueue.end(),
                                          [&](Component* c) { return deadComponents.count(c) > 0; }),
                           m_startQueue.end());
        // Done while the objects still exist, since it reaches each list through m_object.
        for (Component* c : comps) {
            auto& list = c->m_object->m_components;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [&](const std::unique_ptr<Component>& p) { return p.get() == c; }),
                       list.end());
        }
        for (SceneObject* root : pending) {
            // A surviving parent would keep a dangling child pointer, so the root is unlinked from
            // it. When the parent dies too, its list goes with it.
            if (deadObjects.count(root) && root->transform().parent() &&
                !deadObjects.count(&root->transform().parent()->object())) {
                auto& siblings = root->transform().parent()->m_children;
                siblings.erase(std::find(siblings.begin(), siblings.end(), &root->transform()));
                root->transform().m_parent = nullptr;
            }
        }
        m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                       [&](const std::unique_ptr<SceneObject>& o) {
                                           return deadObjects.count(o.get()) > 0;
                                       }),
                        m_objects.end());
    }
}

SceneObject* Engine::find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string root = path.substr(0, slash);
    for (auto& o : m_objects) {
        // Root names may repeat: if the rest of the path is not under this root, the search moves
        // on to the next one. "A/B/C" looks for root A, then for "B/C" below it.
        if (o->isDestroyed() || o->transform().parent() || o->name() != root) continue;
        if (slash == std::string::npos) return o.get();
        if (Transform* t = o->transform().find(path.substr(slash + 1))) return &t->object();
    }
    return nullptr;
}

std::vector<SceneObject*> Engine::roots() const {
    std::vector<SceneObject*> out;
    for (auto& o : m_objects)
        if (!o->isDestroyed() && !o->transform().parent()) out.push_back(o.get());
    return out;
}

std::vector<SceneObject*> Engine::allObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : m_objects)
        if (!o->isDestroyed()) out.push_back(o.get());
    return out;
}

void Engine::setFrameStep(double seconds) { m_frameStep = seconds; }

void Engine::addPhaseHook(FramePhase phase, std::function<void()> hook) {
    m_hooks[static_cast<int>(phase)].push_back(std::move(hook));
}

void Engine::queueBeforeFrame(std::function<void()> work) { m_beforeFrame.push_back(std::move(work)); }

void Engine::pause(bool paused) {
    if (paused == m_paused) return;
    m_paused = paused;
    // A component added by one of these hooks lies past n and does not hear this change. Disabled
    // components do hear it.
    size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (!c->isDestroyed() && c->m_created) c->onApplicationPause(paused);
    }
}

template <class Fn>
void Engine::forEachLiveComponent(Fn fn) {
    // Components added during the walk are past n and have not started yet; destroyed ones are
    // only marked until the frame ends, so indexes stay valid.
    size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        // Tested just before each call, so a component disabled or destroyed by an earlier one in
        // the same walk is skipped.
        if (c->m_started && c->isActiveAndEnabled()) fn(c);
    }
}

void Engine::runStarts() {
    std::vector<Component*> queue;
    // A component queued by an onStart below lands in the emptied list and starts in the next
    // frame.
    queue.swap(m_startQueue);
    for (Component* c : queue) {
        // Cleared before the checks, so a component that is skipped here can be queued again by
        // setEnabled().
        c->m_startQueued = false;
        if (c->isDestroyed() || c->m_started) continue;
        if (!c->isActiveAndEnabled()) continue; // queued again when enabled
        c->m_started = true;
        c->onStart();
    }
}

void Engine::runFrame() {
    GameTime& t = m_time;
    // Without a ManualClock the frame step has no effect and the clock runs by itself.
    if (m_frameStep > 0.0)
        if (auto* manual = dynamic_cast<ManualClock*>(t.m_clock.get())) manual->advance(m_frameStep);
    double real = t.m_clock->seconds();
    // A clock that steps back gives 0, and a long stall is cut to kMaxDelta. The excess is
    // dropped, not caught up later, because m_lastReal takes the full reading.
    double unscaled = std::clamp(real - t.m_lastReal, 0.0, static_cast<double>(GameTime::kMaxDelta));
    t.m_lastReal = real;
    t.m_unscaledDelta = static_cast<float>(unscaled);
    t.m_delta = static_cast<float>(unscaled * t.m_timeScale);
    t.m_time += t.m_delta;
    t.m_unscaledTime += unscaled;
    ++t.m_frame;

    // Work queued while this runs waits for the next frame.
    m_runningBeforeFrame.swap(m_beforeFrame);
    for (auto& w : m_runningBeforeFrame) w();
    m_runningBeforeFrame.clear();

    auto runHooks = [this](FramePhase p) {
        // A hook may add hooks (a service created on first use): call a copy, index the live list.
        auto& hooks = m_hooks[static_cast<int>(p)];
        // The size is read again each turn, so a hook added here still runs in this same phase.
        for (size_t i = 0; i < hooks.size(); ++i) {
            std::function<void()> hook = hooks[i];
            hook();
        }
    };
    runHooks(FramePhase::Input);

    // Uses the scaled delta, so a time scale of 0 adds nothing. With two and a half steps
    // accumulated, two run and the half stays for the next frame.
    t.m_fixedAccumulator += t.m_delta;
    int steps = 0;
    // The small tolerance keeps rounding from pushing a step that is due into the next frame. The
    // limit of ten bounds the work of one frame.
    while (t.m_fixedAccumulator >= GameTime::kFixedStep - 1e-9 && steps < 10) {
        t.m_fixedAccumulator -= GameTime::kFixedStep;
        ++steps;
        t.m_inFixedStep = true;
        forEachLiveComponent([](Component* c) { c->onFixedUpdate(); });
        runHooks(FramePhase::Physics);
        t.m_inFixedStep = false;
    }
    // Drops the backlog at the limit, so a slow frame does not make the following ones slower.
    if (steps == 10) t.m_fixedAccumulator = 0.0;

    // Starts run after the fixed steps and before the updates: a new component gets its first
    // onUpdate in this frame but its first onFixedUpdate in a later one.
    runStarts();
    forEachLiveComponent([](Component* c) { c->onUpdate(); });
    runHooks(FramePhase::Update);
    m_routines.runFramePhase();
    m_delayed.runPhase();
    runHooks(FramePhase::Tweens);
    runHooks(FramePhase::Animation);
    forEachLiveComponent([](Component* c) { c->onLateUpdate(); });
    runHooks(FramePhase::LateUpdate);
    runHooks(FramePhase::Render);
    m_routines.runEndOfFramePhase();
    // Freed after the last component, hook and routine phase, when no walk over m_components is in
    // progress.
    flushDestroyed();
    m_queue.drain();
}

int Engine::createSceneId(const std::string& name) {
    // Ids count up from 1 and are not reused, so an old id cannot come to mean a newer scene.
    int id = m_nextScene++;
    m_scenes[id] = name;
    return id;
}

int Engine::sceneId(const std::string& name) const {
    // The map is ordered by id, so of several scenes with one name the earliest created is
    // returned.
    for (auto& [id, n] : m_scenes)
        if (n == name && id != 0) return id;
    return -1;
}

std::string Engine::sceneName(int id) const {
    auto it = m_scenes.find(id);
    return it == m_scenes.end() ? std::string() : it->second;
}

std::vector<std::string> Engine::loadedScenes() const {
    std::vector<std::string> out;
    for (auto& [id, n] : m_scenes)
        if (id != 0) out.push_back(n);
    return out;
}

void Engine::unloadSceneObjects(int id) {
    // The test looks at roots alone: a child goes or stays with its root, whatever its own scene
    // id.
    for (SceneObject* r : roots())
        if (r->scene() == id && !r->keptAcrossLoads()) destroy(r);
}

void Engine::forgetScene(int id) {
    // Removes just the name entry; objects carrying the id are left as they are. Scene 0 stays
    // because it is the initial active scene.
    if (id != 0) m_scenes.erase(id);
}

} // namespace plat
