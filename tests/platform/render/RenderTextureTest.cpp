#include "support/RenderFixture.h"

using namespace plat;
using pipette::test::RenderFixture;
using pipette::test::near;

namespace {

class RenderTextureTest : public RenderFixture {};

TEST_F(RenderTextureTest, DisabledCameraRendersIntoItsTextureOnlyWhenAsked) {
    auto rt = std::make_shared<RenderTexture>(32, 48);
    Camera* cam = makeCamera({0, 0, -2}, glm::vec3(0), {0, 0, 1, 1});
    cam->setTargetTexture(rt);
    cam->setEnabled(false);
    MeshDrawer* quad = makeMesh("Quad", Mesh::quad(), material("Unlit", {1, 0, 0, 1}), {0, 0, 0});

    engine->runFrame();
    EXPECT_TRUE(near(rt->readPixels().at(16, 24), {0, 0, 0, 0})) << "nothing rendered it yet";

    cam->render();
    Image img = rt->readPixels();
    ASSERT_EQ(img.width(), 32);
    ASSERT_EQ(img.height(), 48);
    EXPECT_TRUE(near(img.at(16, 24), {1, 0, 0, 1}));
    EXPECT_TRUE(near(img.at(0, 0), {0, 0, 1, 1}));
    EXPECT_EQ(cam->pixelSize(), glm::ivec2(32, 48));

    // The texture keeps that picture across frames until the next render.
    quad->ownMaterial()->setColor({0, 1, 0, 1});
    engine->runFrame();
    EXPECT_TRUE(near(rt->readPixels().at(16, 24), {1, 0, 0, 1}));
    cam->render();
    EXPECT_TRUE(near(rt->readPixels().at(16, 24), {0, 1, 0, 1}));
}

TEST_F(RenderTextureTest, ClearAndCopy) {
    RenderTexture a(16, 16), b(8, 8);
    a.clear(true, true, {1, 0, 1, 1});
    ASSERT_TRUE(a.copyTo(b));
    EXPECT_TRUE(near(b.readPixels().at(4, 4), {1, 0, 1, 1}));
    b.clear(true, true, {0, 0, 0, 0});
    EXPECT_TRUE(near(b.readPixels().at(4, 4), {0, 0, 0, 0}));
    EXPECT_TRUE(near(a.readPixels().at(4, 4), {1, 0, 1, 1}));
}

TEST_F(RenderTextureTest, ScreenCameraStillDrawsWhenAnotherRendersToATexture) {
    auto rt = std::make_shared<RenderTexture>(16, 16);
    makeCamera({0, 0, -2}, glm::vec3(0), {0, 1, 0, 1});
    Camera* capture = makeCamera({0, 0, -2}, glm::vec3(0), {1, 0, 0, 1});
    capture->setTargetTexture(rt);
    Image img = frame();
    EXPECT_TRUE(near(img.at(5, 5), {0, 1, 0, 1}));
    EXPECT_TRUE(near(rt->readPixels().at(5, 5), {1, 0, 0, 1}));
    EXPECT_NE(Camera::main(), capture) << "a camera with a target texture is never the main camera";
}

} // namespace
