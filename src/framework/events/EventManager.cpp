/*
 * Delivers named events to handler objects and to bound methods. The constructor runs Init, which
 * files the marked handlers; Register and RegisterEvent add receivers later. Each send ends in
 * Dispatch, which walks a copy of the handler list, then one of the listener list, and runs each
 * call through deliver. Handlers belong to one bus, while s_listeners is static, so constructing
 * another bus empties the listener table for all of them.
 */
#include "framework/events/EventManager.h"

#include <exception>

#include "framework/events/EventErrors.h"
#include "framework/events/TestEvent.h"
#include "platform/base/Log.h"

namespace pipette {

std::map<std::string, EventManager::ListenerList> EventManager::s_listeners;

namespace {

void logFailure(const std::string& kind, const std::string& message, const std::string& where, const std::string& type) {
    plat::Log::error(kind + ": " + message + "\n  at " + where + " (event \"" + type + "\")");
}

// Runs one delivery; a failure is logged in full and swallowed so the send goes on.
template <class F>
void deliver(const std::string& where, const std::string& type, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        logFailure(TypeNameOf(e), e.what(), where, type);
    } catch (...) {
        logFailure("unknown exception", "a receiver threw something that is not an exception", where, type);
    }
}

} // namespace

EventManager::EventManager() : EventManager({EventHandlerClass::Of<TestEvent>()}) {}

EventManager::EventManager(std::vector<EventHandlerClass> handlerClasses) : m_handlerClasses(std::move(handlerClasses)) {
    Init();
}

void EventManager::Init() {
    m_allEvents.clear();
    // A send under way walks its own copy of a list, so clearing the table would not stop it; the
    // mark makes it skip the listeners it has not reached yet.
    for (auto& [type, list] : s_listeners)
        for (auto& l : list)
            if (l) l->unfiled = true;
    s_listeners.clear();
    for (const EventHandlerClass& cls : m_handlerClasses)
        for (const GEventAttribute& marker : cls.markers) {
            // Instances are made per marker, so a class with two markers gets two objects that
            // share no members. A class that is not an IEvent is logged once for each marker and
            // files nothing.
            std::shared_ptr<IEvent> e = cls.asEvent(cls.create());
            if (!e) {
                plat::Log::error(cls.name + " 没有继承IEvent");
                continue;
            }
            RegisterEvent(marker.Type, std::move(e));
        }
}

void EventManager::RegisterEvent(const std::string& eventType, std::shared_ptr<IEvent> e) {
    HandlerList& list = m_allEvents[eventType];
    // Duplicates are judged by pointer: the same object filed twice under a name is called once
    // per send, while two objects of one class are both called.
    for (const auto& existing : list)
        if (existing == e) return;
    list.push_back(std::move(e));
}

void EventManager::File(std::shared_ptr<EventListener> listener, int paramNum) {
    ListenerList& list = s_listeners[listener->type];
    // Registering an owner again adds nothing for a method already filed under this name. paramNum
    // tells IsEqual which of the two callbacks to compare.
    for (const auto& existing : list)
        if (existing && existing->IsEqual(*listener, paramNum)) return;
    list.push_back(std::move(listener));
}

void EventManager::UnregisterObject(const void* owner) {
    // One owner can be filed under several names, so each list is swept. A name whose list ends up
    // empty keeps its entry.
    for (auto& [type, list] : s_listeners) {
        // Blank first, then compact, so the survivors keep their order.
        for (auto& l : list)
            if (l && (l->obj == owner || l->OwnerGone())) {
                l->unfiled = true;
                l.reset();
            }
        ListenerList kept;
        kept.reserve(list.size());
        for (auto& l : list)
            if (l) kept.push_back(std::move(l));
        list.swap(kept);
    }
}

void EventManager::Send(const std::string& type) { Dispatch(type, nullptr); }

void EventManager::SendWith(const std::string& type, const std::any& a) { Dispatch(type, &a); }

// The pointer tells the two kinds of send apart, not the content: SendWith given an empty std::any
// still passes a non-null `a` and counts as a send with an argument.
void EventManager::Dispatch(const std::string& type, const std::any* a) {
    // Copies of the lists: a receiver that files or removes receivers cannot upset the walk.
    auto h = m_allEvents.find(type);
    if (h != m_allEvents.end()) {
        // The copied shared pointers also keep a handler alive while it runs, even if it calls
        // Init and the table lets go of it.
        HandlerList handlers = h->second;
        for (const std::shared_ptr<IEvent>& e : handlers) {
            if (!e) continue;
            deliver(TypeNameOf(*e), type, [&] {
                if (a)
                    e->Handle(*a);
                else
                    e->Handle();
            });
        }
    }
    auto l = s_listeners.find(type);
    if (l == s_listeners.end()) return;
    // The copy shares its EventListener objects with the table, so an `unfiled` mark set by an
    // earlier receiver is seen when that listener's turn comes.
    ListenerList listeners = l->second;
    for (const std::shared_ptr<EventListener>& listener : listeners) {
        // A dead owner stays filed until the next Unregister, but calling it would reach freed memory.
        if (!listener || listener->unfiled || listener->OwnerGone()) continue;
        deliver(listener->MethodName(), type, [&] {
            if (a) {
                // Thrown inside the delivery, so deliver logs the mismatch under the method's name
                // and the next listener still gets the event.
                if (!listener->funcOneParamDelegate)
                    throw MissingCallbackError("the method takes no argument and the event was sent with one");
                listener->funcOneParamDelegate(*a);
            } else {
                if (!listener->funcDelegate)
                    throw MissingCallbackError("the method takes an argument and the event was sent without one");
                listener->funcDelegate();
            }
        });
    }
}

} // namespace pipette
