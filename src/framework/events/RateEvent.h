#pragma once
#include <string>

#include "framework/events/AEvent.h"
#include "framework/events/EventMarkers.h"

namespace pipette {

// The game's handler for rating the app: opens the app's own page in the Google Play store.
// Like the other game handlers it is not filed at start-up.
class RateEvent : public AEvent<> {
    PIPETTE_GEVENT(RateEvent, "Rate")
public:
    static constexpr const char* StorePagePrefix = "market://details?id=";
    void Run() override;
};

} // namespace pipette
