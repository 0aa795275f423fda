#pragma once
#include "framework/events/AEvent.h"
#include "framework/events/EventMarkers.h"

namespace pipette {

// The game's handler for starting a versus game; running it does nothing. It carries its event name, but the
// bus files only the framework's handler classes at start-up, so it is reached only once somebody
// files it with RegisterEvent.
class StartGameVersusEvent : public AEvent<> {
    PIPETTE_GEVENT(StartGameVersusEvent, "StartGameVersus")
public:
    void Run() override {}
};

} // namespace pipette
