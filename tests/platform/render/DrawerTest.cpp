/*
 * Draws small scenes and reads single pixels back to check what the drawer components put on the
 * screen. Tests build a camera and objects through the fixture, call frame() to render, then
 * change a weight, mask, flag or probe and render again to compare. Camera::main() ties world
 * positions to pixels, so a camera must exist before pixelAt is used. The last test closes the
 * display to see what the device reports without one.
 */
#include "platform/base/Log.h"
#include "platform/render/EnvironmentProbe.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/SkinnedMeshDrawer.h"
#include "platform/render/SpriteDrawer.h"
#include "platform/render/Texture.h"
#include "support/RenderFixture.h"

using namespace plat;
using pipette::test::RenderFixture;
using pipette::test::near;

namespace {

class DrawerTest : public RenderFixture {
protected:
    // Projects the point through the main camera and drops the fraction to get a pixel. The point
    // must be in view, as nothing here checks the bounds.
    glm::u8vec4 pixelAt(const Image& img, glm::vec3 world) {
        glm::vec3 s = Camera::main()->worldToScreenPoint(world);
        return img.at(static_cast<int>(s.x), static_cast<int>(s.y));
    }
};

TEST_F(DrawerTest, BlendShapeWeightMovesTheDrawnMesh) {
    // A square whose shape "Away" slides it 2 units to the right.
    auto mesh = Mesh::quad();
    // One offset for each of the quad's four corners, all equal, so the square slides without
    // changing shape.
    mesh->addBlendShape({"Away", std::vector<glm::vec3>(4, glm::vec3(2, 0, 0)), {}});
    // Standing at x = 1, midway between the resting and the shifted place, keeps both in view.
    makeCamera({1, 0, -5});
    SceneObject* o = engine->createObject("Blob");
    auto* skin = o->addComponent<SkinnedMeshDrawer>();
    skin->setMesh(mesh);
    skin->setSharedMaterial(material("Unlit", {1, 0, 1, 1}));

    Image img = frame();
    EXPECT_TRUE(near(pixelAt(img, {0, 0, 0}), {1, 0, 1, 1}));
    EXPECT_TRUE(near(pixelAt(img, {2, 0, 0}), {0, 0, 0, 1}));

    skin->setBlendShapeWeight(0, 100);
    img = frame();
    EXPECT_TRUE(near(pixelAt(img, {0, 0, 0}), {0, 0, 0, 1}));
    EXPECT_TRUE(near(pixelAt(img, {2, 0, 0}), {1, 0, 1, 1}));

    // Written straight into the field (as animations do), half way.
    skin->blendShapeWeights[0] = 50;
    img = frame();
    // Half of the 2-unit offset puts the square at x 0.5 to 1.5: it covers 1 and has left -0.4,
    // which it covered at rest.
    EXPECT_TRUE(near(pixelAt(img, {1, 0, 0}), {1, 0, 1, 1}));
    EXPECT_TRUE(near(pixelAt(img, {-0.4f, 0, 0}), {0, 0, 0, 1}));
    EXPECT_EQ(mesh->vertices()[0], glm::vec3(-0.5f, -0.5f, 0)) << "the shared mesh is never morphed";
}

TEST_F(DrawerTest, BlendShapeIndexOutOfRangeIsLogged) {
    LogCapture log;
    SceneObject* o = engine->createObject("Blob");
    auto* skin = o->addComponent<SkinnedMeshDrawer>();
    skin->setMesh(Mesh::quad());
    // This mesh has no blend shapes, so index 3 is refused: the weight list does not grow, and
    // reading the weight gives 0.
    skin->setBlendShapeWeight(3, 100);
    EXPECT_TRUE(log.contains(LogLevel::Error, "blend shape 3 out of range"));
    EXPECT_TRUE(skin->blendShapeWeights.empty());
    EXPECT_FLOAT_EQ(skin->getBlendShapeWeight(3), 0.0f);
}

TEST_F(DrawerTest, SpriteDrawerTintsItsTextureAndBlends) {
    // A 2 x 2 texture: left column white, right column transparent.
    Image pixels(2, 2, glm::u8vec4(255));
    pixels.set(1, 0, {0, 0, 0, 0});
    pixels.set(1, 1, {0, 0, 0, 0});
    auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(pixels, false));
    // The near plane has to be closer than the sprite, which is just 0.05 units away, or the
    // sprite would be clipped.
    makeCamera({0, 0, -0.05f}, glm::vec3(0), {0, 0, 1, 1})->nearClip = 0.01f;
    SceneObject* o = engine->createObject("Flash");
    auto* drawer = o->addComponent<SpriteDrawer>();
    drawer->setSprite(sprite);
    // Over the blue background this gives 0.5 * (1, 1, 0) + 0.5 * (0, 0, 1) = (0.5, 0.5, 0.5).
    drawer->color = {1, 1, 0, 0.5f};
    Image img = frame();
    // 2 pixels at 100 per unit is 0.02 units wide; the camera sits close enough to fill the screen.
    EXPECT_TRUE(near(pixelAt(img, {-0.005f, 0, 0}), {0.5f, 0.5f, 0.5f, 1}, 4))
        << "yellow at half alpha over blue";
    // Each texture column is 0.01 units wide, so -0.005 and 0.005 are the middles of the left and
    // right ones.
    EXPECT_TRUE(near(pixelAt(img, {0.005f, 0, 0}), {0, 0, 1, 1}))
        << "the transparent half shows the background";
}

TEST_F(DrawerTest, ReflectionsShowWhatTheProbeSaw) {
    makeCamera({0, 0, -3});
    // Black ambient light of zero strength keeps lighting out of the colours read below, leaving
    // the reflection.
    makeLight(LightKind::Ambient, glm::vec3(0), 0.0f);
    auto mirror = material("Lit", {1, 1, 1, 1});
    mirror->setFloat("_Reflectivity", 1.0f);
    makeMesh("Mirror", Mesh::quad(), mirror, {0, 0, 0});
    SceneObject* p = engine->createObject("Probe");
    auto* probe = p->addComponent<EnvironmentProbe>();
    probe->clearColor = {1, 0.5f, 0, 1};

    Image before = frame();
    EXPECT_TRUE(near(before.at(kWidth / 2, kHeight / 2), {0.5f, 0.5f, 0.5f, 1}, 3))
        << "grey until the probe renders";
    // The frame drawn above did not render the probe; it captures its surroundings when told to,
    // here its own orange clear colour.
    probe->renderProbe();
    EXPECT_TRUE(probe->hasRendered());
    Image after = frame();
    EXPECT_TRUE(near(after.at(kWidth / 2, kHeight / 2), {1, 0.5f, 0, 1}, 3));
    // A probe that has rendered stops counting once disabled, and the mirror falls back to grey.
    probe->setEnabled(false);
    EXPECT_TRUE(near(frame().at(kWidth / 2, kHeight / 2), {0.5f, 0.5f, 0.5f, 1}, 3));
}

TEST_F(DrawerTest, LayersOutsideTheCullingMaskAreNotDrawn) {
    Camera* cam = makeCamera({0, 0, -3});
    MeshDrawer* quad = makeMesh("Quad", Mesh::quad(), material("Unlit", {1, 1, 1, 1}), {0, 0, 0});
    quad->object().setLayer(5);
    // The mask has one bit per layer: this one clears bit 5 and keeps the rest, the next keeps bit
    // 5 alone.
    cam->cullingMask = ~(1 << 5);
    EXPECT_TRUE(near(frame().at(kWidth / 2, kHeight / 2), {0, 0, 0, 1}));
    cam->cullingMask = 1 << 5;
    EXPECT_TRUE(near(frame().at(kWidth / 2, kHeight / 2), {1, 1, 1, 1}));
    // The mask still admits layer 5, so the empty picture comes from the inactive object.
    quad->object().setActive(false);
    EXPECT_TRUE(near(frame().at(kWidth / 2, kHeight / 2), {0, 0, 0, 1})) << "inactive objects are not drawn";
}

TEST_F(DrawerTest, TransparentDrawsGoBackToFrontAfterOpaqueOnes) {
    makeCamera({0, 0, -3});
    auto glass = material("Unlit", {1, 0, 0, 0.5f});
    glass->setBlend(BlendMode::Alpha);
    makeMesh("Glass", Mesh::quad(), glass, {0, 0, -1});                         // nearer, added first
    makeMesh("Wall", Mesh::quad(), material("Unlit", {0, 0, 1, 1}), {0, 0, 0}); // behind, opaque
    // Half red over blue gives (0.5, 0, 0.5). Drawn in the order added, the glass would have
    // blended with the black background before the wall was there.
    EXPECT_TRUE(near(frame().at(kWidth / 2, kHeight / 2), {0.5f, 0, 0.5f, 1}, 3));
}

TEST_F(DrawerTest, DeviceIsOpenGLES3WithADisplay) {
    EXPECT_EQ(GraphicsDevice::type(), GraphicsDeviceType::OpenGLES3);
    EXPECT_NE(GraphicsDevice::version().find("OpenGL ES"), std::string::npos);
    EXPECT_FALSE(GraphicsDevice::name().empty());
    // Once the fixture's display is gone, the queries answer with Null and an empty version.
    display.reset();
    EXPECT_EQ(GraphicsDevice::type(), GraphicsDeviceType::Null);
    EXPECT_EQ(GraphicsDevice::version(), "");
}

} // namespace
