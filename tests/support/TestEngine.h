#pragma once
#include <memory>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"

namespace pipette::test {

// A world on a manual clock that moves exactly one frame step per frame (1/60 s unless told).
struct TestEngine {
    explicit TestEngine(double step = 1.0 / 60.0) : clock(std::make_shared<plat::ManualClock>()) {
        engine.time().setClock(clock);
        engine.setFrameStep(step);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }

    plat::Engine engine;
    std::shared_ptr<plat::ManualClock> clock;
};

} // namespace pipette::test
