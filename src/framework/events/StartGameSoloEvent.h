#pragma once
#include "framework/events/AEvent.h"
#include "framework/events/EventMarkers.h"

namespace pipette {

// The game's handler for starting a solo game; running it does nothing. It carries its event name, but the
// bus files only the framework's handler classes at start-up, so it is reached only once somebody
// files it with RegisterEvent.
class StartGameSoloEvent : public AEvent<> {
    PIPETTE_GEVENT(StartGameSoloEvent, "StartGameSolo")
public:
    void Run() override {}
};

} // namespace pipette
