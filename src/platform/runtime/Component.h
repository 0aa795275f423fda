#pragma once
#include <memory>
#include <string>

#include "platform/runtime/Handle.h"
#include "platform/runtime/Reflection.h"
#include "platform/runtime/Routine.h"

namespace plat {

class SceneObject;
class Transform;
class Engine;
template <class T>
class ClassBuilder; // describe() takes one; its definition is needed only where the class is defined

// Inside a component class: PLAT_COMPONENT(ClassName, BaseClass) plus a public
// `static void describe(plat::ClassBuilder<ClassName>& c)` that lists fields and methods.
#define PLAT_COMPONENT(Type, Base)                                                                         \
public:                                                                                                    \
    using Super = Base;                                                                                    \
    static const char* staticClassName() { return #Type; }                                                 \
    static const ::plat::ClassInfo& staticClassInfo();                                                     \
    const ::plat::ClassInfo& classInfo() const override { return staticClassInfo(); }                      \
                                                                                                           \
private:

// Put once in the class's .cpp file (needs platform/runtime/ClassBuilder.h).
#define PLAT_DEFINE_COMPONENT(Type)                                                                        \
    const ::plat::ClassInfo& Type::staticClassInfo() {                                                     \
        static const ::plat::ClassInfo info = ::plat::ClassBuilder<Type>::build();                         \
        return info;                                                                                       \
    }

// A behaviour attached to one scene object. The engine calls the hooks below in the frame order
// of Engine::runFrame; see the life-cycle notes there.
class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    static const char* staticClassName() { return "Component"; }
    static const ClassInfo& staticClassInfo();
    virtual const ClassInfo& classInfo() const { return staticClassInfo(); }
    const std::string& typeName() const { return classInfo().name; }

    SceneObject& object() const { return *m_object; }
    Transform& transform() const;
    Engine& engine() const;
    bool isDestroyed() const { return !m_token->alive; }

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    template <class T>
    Handle<T> handle() {
        return Handle<T>(dynamic_cast<T*>(this), m_token);
    }
    const std::shared_ptr<LifeToken>& token() const { return m_token; }

    // Routines owned by this component: they stop when its object is deactivated or destroyed,
    // not when only this component is disabled. The first step runs inside the call.
    RoutineHandle startRoutine(Routine routine, const std::string& name = "");
    void stopRoutine(const RoutineHandle& handle);
    void stopRoutine(const std::string& name);
    void stopAllRoutines();

    // Delayed calls of a method by name, on game time.
    void callLater(const std::string& method, float delaySeconds);
    void cancelCall(const std::string& method);
    void cancelAllCalls();
    bool isCallScheduled(const std::string& method) const;
    // Runs a named method now; false (and an error line) when the class has no such method.
    bool callMethod(const std::string& method);
    bool callMethod(const std::string& method, const Json& arg);

    // Life-cycle hooks.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onFixedUpdate() {}
    virtual void onLateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationPause(bool paused) {}
    // Called after a template's fields were applied, before onCreate.
    virtual void onFieldsLoaded() {}

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Engine;
    friend class Template;
    SceneObject* m_object = nullptr;
    std::shared_ptr<LifeToken> m_token = std::make_shared<LifeToken>();
    bool m_enabled = true;
    bool m_created = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_enabledCalled = false; // onEnable ran without a matching onDisable
};

} // namespace plat
