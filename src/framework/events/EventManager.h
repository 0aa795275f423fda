#pragma once
#include <any>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/events/EventHandlerClass.h"
#include "framework/events/EventListener.h"
#include "framework/events/EventMethodTable.h"
#include "framework/events/IEvent.h"
#include "platform/runtime/Component.h"

namespace pipette {

namespace detail {
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
} // namespace detail

// Publish/subscribe by event name. A send goes first to the handler objects filed under the name
// (allEvents, per bus), then to the method listeners (listeners, one table for the process), each
// in filing order. Every delivery is isolated: a receiver that fails is logged with its kind,
// message and where it happened, and the send goes on with the next receiver.
//
// Receivers may file or unregister receivers while a send is under way: the send reaches the
// receivers that were filed when it began and are still filed at their turn. A listener whose
// owner is gone (a destroyed component, an expired shared owner) is skipped, and leaves the table
// at the next Unregister of any owner.
class EventManager {
public:
    using HandlerList = std::vector<std::shared_ptr<IEvent>>;
    using ListenerList = std::vector<std::shared_ptr<EventListener>>;

    // Files the framework's marked handler classes (a TestEvent under "EventName.Test").
    EventManager();
    // Files the given marked handler classes instead (tests, or a game that wants its own).
    explicit EventManager(std::vector<EventHandlerClass> handlerClasses);

    // Clears both tables and files one new instance per marker of each handler class.
    void Init();
    void RegisterEvent(const std::string& eventType, std::shared_ptr<IEvent> e);

    // Files every marked method of owner's event method table (T::describeEvents). A component
    // owner leaves the lists at the first Unregister after its destruction; an owner given as a
    // shared pointer once it is gone; a plain owner must unregister itself before it dies.
    template <class T>
        requires(!detail::IsSharedPtr<std::remove_cv_t<T>>::value)
    void Register(T& owner);
    template <class T>
    void Register(const std::shared_ptr<T>& owner);
    template <class T>
    void Unregister(const T& owner) {
        UnregisterObject(Identity(owner));
    }

    void Send(const std::string& type);
    template <class A>
    void Send(const std::string& type, A&& a) {
        SendWith(type, std::any(std::forward<A>(a)));
    }
    void SendWith(const std::string& type, const std::any& a);

    const std::map<std::string, HandlerList>& allEvents() const { return m_allEvents; }
    static const std::map<std::string, ListenerList>& listeners() { return s_listeners; }

private:
    template <class T>
    static const void* Identity(const T& owner) {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(&owner);
        else
            return static_cast<const void*>(&owner);
    }
    template <class T>
    void RegisterMethods(T& owner, const EventListener& prototype);
    void File(std::shared_ptr<EventListener> listener, int paramNum);
    void Dispatch(const std::string& type, const std::any* a); // a null: a send without argument
    void UnregisterObject(const void* owner);

    std::vector<EventHandlerClass> m_handlerClasses;
    std::map<std::string, HandlerList> m_allEvents;
    static std::map<std::string, ListenerList> s_listeners;
};

template <class T>
    requires(!detail::IsSharedPtr<std::remove_cv_t<T>>::value)
void EventManager::Register(T& owner) {
    EventListener prototype;
    prototype.obj = Identity(owner);
    if constexpr (std::is_base_of_v<plat::Component, T>) {
        prototype.ownerKind = EventListener::OwnerKind::Component;
        prototype.objToken = static_cast<const plat::Component&>(owner).token();
    }
    RegisterMethods(owner, prototype);
}

template <class T>
void EventManager::Register(const std::shared_ptr<T>& owner) {
    if (!owner) return;
    EventListener prototype;
    prototype.obj = Identity(*owner);
    prototype.ownerKind = EventListener::OwnerKind::Shared;
    prototype.objRef = std::static_pointer_cast<const void>(owner);
    RegisterMethods(*owner, prototype);
}

template <class T>
void EventManager::RegisterMethods(T& owner, const EventListener& prototype) {
    EventMethodTable<T> table;
    T::describeEvents(table);
    const std::string owningClass = TypeName(typeid(T));
    for (const auto& m : table.methods()) {
        if (m.paramCount > 1) continue;
        for (const GEventMethodAttribute& marker : m.markers) {
            auto l = std::make_shared<EventListener>(prototype);
            l->type = marker.Type;
            if (m.paramCount == 0) {
                l->funcDelegate.target = prototype.obj;
                l->funcDelegate.method = owningClass + "::" + m.name;
                auto call = m.call0;
                T* self = &owner;
                l->funcDelegate.fn = [call, self] { call(*self); };
            } else {
                l->funcOneParamDelegate.target = prototype.obj;
                l->funcOneParamDelegate.method = owningClass + "::" + m.name;
                auto call = m.call1;
                T* self = &owner;
                l->funcOneParamDelegate.fn = [call, self](const std::any& a) { call(*self, a); };
            }
            File(std::move(l), m.paramCount);
        }
    }
}

} // namespace pipette
