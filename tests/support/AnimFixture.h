#pragma once
#include <memory>

#include <gtest/gtest.h>

#include "platform/PlatformClasses.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Engine.h"
#include "support/AnimProbe.h"
#include "support/TempFolder.h"

namespace pipette::test {

// Animation tests: content written to a temporary folder, an engine on exact 1/60 s frames, and
// AnimProbe registered for clips to animate and call.
struct AnimFixture : ::testing::Test {
    TempFolder content;
    std::unique_ptr<plat::Engine> engine;

    void SetUp() override {
        plat::registerPlatformClasses();
        plat::ClassRegistry::global().add(AnimProbe::staticClassInfo());
        engine = std::make_unique<plat::Engine>();
        engine->time().setClock(std::make_shared<plat::ManualClock>());
        engine->setFrameStep(1.0 / 60.0);
        engine->service<plat::Resources>().setRoot(content.path());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame();
    }
};

} // namespace pipette::test
