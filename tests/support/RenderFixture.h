/*
 * Sets up a small offscreen display and an engine for tests that check rendered pixels, with
 * helpers that build cameras, meshes, lights and materials in the scene. A test places its
 * objects, calls frame() to run one engine frame and get the image, then compares pixels with
 * near(). The display has to be opened before the engine and closed after it.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "platform/content/Resources.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshDrawer.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"

namespace pipette::test {

// An offscreen display and a fresh engine stepping 1/60 s per frame. A missing GL context fails
// the test: these tests exist to look at real pixels.
class RenderFixture : public ::testing::Test {
protected:
    // A small portrait target, 9:16, so pixel coordinates in tests run from 0 to 89 across and 0
    // to 159 down the other axis.
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 160;

    void SetUp() override {
        plat::DisplayOptions o;
        o.offscreen = true;
        o.width = kWidth;
        o.height = kHeight;
        display = plat::Display::open(o);
        // A fatal assertion returns from SetUp at once, so the engine stays null and the test body
        // is skipped. TearDown still runs, and resetting the empty pointers does nothing.
        ASSERT_NE(display, nullptr) << "no OpenGL ES context for offscreen rendering";
        engine = std::make_unique<plat::Engine>();
        engine->time().setClock(clock);
        // Each frame advances game time by the same step however long rendering takes, so what a
        // test sees after a number of frames does not depend on the machine.
        engine->setFrameStep(1.0 / 60.0);
    }
    void TearDown() override {
        engine.reset(); // components leave the render system while GL is still there
        display.reset();
    }

    plat::RenderSystem& renderer() { return engine->service<plat::RenderSystem>(); }
    plat::Resources& resources() { return engine->service<plat::Resources>(); }

    // The object belongs to the engine's scene: the returned pointer is for adjusting the camera
    // during the test and must not be deleted or kept past TearDown. The same goes for the mesh
    // and light helpers.
    plat::Camera* makeCamera(glm::vec3 position, glm::vec3 euler = glm::vec3(0.0f),
                             glm::vec4 clear = {0, 0, 0, 1}) {
        plat::SceneObject* o = engine->createObject("Camera");
        o->transform().setPosition(position);
        o->transform().setEulerAngles(euler);
        auto* c = o->addComponent<plat::Camera>();
        c->clearColor = clear;
        return c;
    }
    plat::MeshDrawer* makeMesh(const std::string& name, std::shared_ptr<plat::Mesh> mesh,
                               std::shared_ptr<plat::Material> material, glm::vec3 position) {
        plat::SceneObject* o = engine->createObject(name);
        o->transform().setPosition(position);
        // The mesh goes on a holder and the material on a drawer, two components of the same
        // object; the drawer is returned because tests mostly adjust how a mesh is drawn.
        o->addComponent<plat::MeshHolder>()->setMesh(std::move(mesh));
        auto* d = o->addComponent<plat::MeshDrawer>();
        d->setSharedMaterial(std::move(material));
        return d;
    }
    plat::Light* makeLight(plat::LightKind kind, glm::vec3 euler, float intensity) {
        plat::SceneObject* o = engine->createObject("Light");
        o->transform().setEulerAngles(euler);
        auto* l = o->addComponent<plat::Light>();
        l->kind = kind;
        l->intensity = intensity;
        return l;
    }
    // Makes a new material on each call, so recolouring one leaves the others alone. The shader is
    // looked up through this engine's resources, so SetUp must have run.
    std::shared_ptr<plat::Material> material(const std::string& shader, glm::vec4 color) {
        auto m = plat::Material::withShader(resources(), shader);
        m->setColor(color);
        return m;
    }
    // One frame rendered and read back before it is presented.
    plat::Image frame() {
        // The whole engine frame runs before the read, so changes made to the scene since the last
        // call show in the returned image.
        engine->runFrame();
        return display->readPixels();
    }

    // Declared before the engine because members are destroyed in reverse order: the engine would
    // still go first if TearDown had not already released both.
    std::unique_ptr<plat::Display> display;
    std::shared_ptr<plat::ManualClock> clock = std::make_shared<plat::ManualClock>();
    std::unique_ptr<plat::Engine> engine;
};

// Channel by channel within a tolerance, with the pixel in the failure message.
inline ::testing::AssertionResult near(glm::u8vec4 got, glm::vec4 want, int tolerance = 3) {
    // The wanted colour is in 0 to 1 and is rounded to a byte: 0.5 gives 0.5 * 255 + 0.5 = 128, so
    // with the default tolerance 125 to 131 pass. Alpha is compared too, and the first channel out
    // of range ends the check.
    for (int i = 0; i < 4; ++i)
        if (std::abs(static_cast<int>(got[i]) - static_cast<int>(want[i] * 255.0f + 0.5f)) > tolerance)
            return ::testing::AssertionFailure()
                   << "pixel (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << "," << int(got.a)
                   << ") is not (" << want.r * 255 << "," << want.g * 255 << "," << want.b * 255 << ","
                   << want.a * 255 << ")";
    return ::testing::AssertionSuccess();
}

} // namespace pipette::test
