#pragma once
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/events/EventMarkers.h"
#include "framework/events/IEvent.h"

namespace pipette {

// One marked handler class as the bus walks it at start-up: its name, its markers in declaration
// order, and how to make an instance. asEvent answers null for a class that is not an IEvent.
struct EventHandlerClass {
    std::string name;
    std::vector<GEventAttribute> markers;
    std::function<std::shared_ptr<void>()> create;
    std::function<std::shared_ptr<IEvent>(const std::shared_ptr<void>&)> asEvent;

    template <class T>
    static EventHandlerClass Of() {
        EventHandlerClass c;
        c.name = T::EventClassName();
        c.markers = T::EventMarkers();
        c.create = [] { return std::static_pointer_cast<void>(std::make_shared<T>()); };
        c.asEvent = [](const std::shared_ptr<void>& instance) -> std::shared_ptr<IEvent> {
            if constexpr (std::is_base_of_v<IEvent, T>)
                return std::static_pointer_cast<T>(instance);
            else
                return nullptr;
        };
        return c;
    }
};

} // namespace pipette
