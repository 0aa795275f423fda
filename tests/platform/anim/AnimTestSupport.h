/*
 * Records what an animation does to a live component: clips reach Probe's fields and methods by
 * registered name, and a called method logs its name and the frame number. AnimFixture registers
 * the classes, then builds an engine with a manual clock and a fixed step, so the logged frames
 * repeat from run to run.
 */
#pragma once
// Animation tests: content written to a temporary folder, an engine on exact 1/60 s frames, and
// a probe component whose fields clips animate and whose methods clip events call.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/PlatformClasses.h"
#include "platform/content/Resources.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "support/ContentDir.h"

namespace plattest {

class Probe : public plat::Component {
    PLAT_COMPONENT(Probe, plat::Component)
public:
    float Amount = 0.0f;
    glm::vec3 Euler{0.0f};
    bool Flag = false;
    std::vector<std::pair<std::string, int>> calls; // method, frame
    // Clip content has to use these exact names, as they are what the fields and methods are
    // registered under.
    static void describe(plat::ClassBuilder<Probe>& c) {
        c.field("Amount", &Probe::Amount)
            .field("Euler", &Probe::Euler)
            .field("Flag", &Probe::Flag)
            .method("OnHalf", &Probe::OnHalf)
            .method("OnAnimFinished", &Probe::OnAnimFinished);
    }
    void OnHalf() { calls.emplace_back("OnHalf", engine().time().frameCount()); }
    void OnAnimFinished() { calls.emplace_back("OnAnimFinished", engine().time().frameCount()); }
    int count(const std::string& m) const {
        int n = 0;
        for (auto& c : calls) n += c.first == m;
        return n;
    }
};

struct AnimFixture : ::testing::Test {
    // Declared before the engine, so it is destroyed after it and the folder outlasts anything the
    // engine still holds.
    testsupport::ContentDir content;
    std::unique_ptr<plat::Engine> engine;

    void SetUp() override {
        plat::registerPlatformClasses();
        // The registry is global while SetUp runs for every test, so Probe is added again each
        // time.
        plat::ClassRegistry::global().add(Probe::staticClassInfo());
        engine = std::make_unique<plat::Engine>();
        engine->time().setClock(std::make_shared<plat::ManualClock>());
        engine->setFrameStep(1.0 / 60.0);
        engine->service<plat::Resources>().setRoot(content.root());
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->runFrame();
    }
};

} // namespace plattest
