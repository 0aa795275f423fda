#pragma once
#include "framework/events/AEvent.h"
#include "framework/events/EventMarkers.h"

namespace pipette {

// The framework's own handler, filed at start-up: proves that the bus delivers.
class TestEvent : public AEvent<> {
    PIPETTE_GEVENT(TestEvent, "EventName.Test")
public:
    void Run() override;
};

} // namespace pipette
