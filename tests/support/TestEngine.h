#pragma once
#include <memory>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"

namespace plat::test {

// A world on a manual clock that moves exactly one frame step per frame (1/60 s unless told).
struct TestEngine {
    explicit TestEngine(double step = 1.0 / 60.0) : clock(std::make_shared<ManualClock>()) {
        engine.time().setClock(clock);
        engine.setFrameStep(step);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame();
    }

    Engine engine;
    std::shared_ptr<ManualClock> clock;
};

} // namespace plat::test
