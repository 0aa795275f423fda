#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/PlatformClasses.h"
#include "platform/content/Template.h"
#include "platform/input/PointerRouter.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/Screen.h"
#include "support/PointerLog.h"

namespace pipette::test {

// Shared by the UI and input tests: an engine on a manual clock with a 720 x 1280 screen (one
// pixel per UI unit), content trees built from JSON, and PointerLog registered to record what
// reaches an element.
struct UiFixture : ::testing::Test {
    std::unique_ptr<plat::Engine> engine;

    void SetUp() override {
        plat::registerPlatformClasses();
        plat::ClassRegistry::global().add(PointerLog::staticClassInfo());
        engine = std::make_unique<plat::Engine>();
        engine->time().setClock(std::make_shared<plat::ManualClock>());
        engine->setFrameStep(1.0 / 60.0);
        engine->service<plat::Screen>().setSize(720, 1280);
    }

    plat::SceneObject* build(const nlohmann::json& tree) {
        auto t = plat::Template::fromJson(tree, "test");
        EXPECT_TRUE(t);
        return t ? t->instantiate(*engine) : nullptr;
    }
    plat::PointerRouter& router() { return engine->service<plat::PointerRouter>(); }
    // A press and a release at points, delivered on the next frame.
    void tap(glm::vec2 down, glm::vec2 up) {
        router().down(down);
        router().up(up);
        engine->runFrame();
    }
    void tap(glm::vec2 at) { tap(at, at); }
    template <class T>
    T* get(const std::string& path) {
        plat::SceneObject* o = engine->find(path);
        return o ? o->getComponent<T>() : nullptr;
    }

    // {"name": ..., "components": [UIRect at a position/size, and the given others]}
    // (Vectors, not JSON, for the lists: a one-element brace list of JSON is not an array on
    // every compiler.)
    static nlohmann::json element(const std::string& name, glm::vec2 position, glm::vec2 size,
                                  const std::vector<nlohmann::json>& components = {},
                                  const std::vector<nlohmann::json>& children = {}) {
        nlohmann::json comps = nlohmann::json::array();
        comps.push_back({{"type", "UIRect"},
                         {"fields", {{"AnchoredPosition", {position.x, position.y}}, {"SizeDelta", {size.x, size.y}}}}});
        for (auto& c : components) comps.push_back(c);
        nlohmann::json kids = nlohmann::json::array();
        for (auto& c : children) kids.push_back(c);
        return {{"name", name}, {"components", comps}, {"children", kids}};
    }
};

} // namespace pipette::test
