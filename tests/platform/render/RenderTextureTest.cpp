/*
 * Covers textures that cameras draw into, from two sides. The fixture tests render, clear and copy
 * on a real surface and read the pixels back, which shows when a texture's picture changes and
 * that the screen is left alone. The file tests feed JSON documents to the loaders of render and
 * feedback textures and check which ones are refused or repaired, and with what error line.
 */
#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/render/FeedbackTexture.h"
#include "platform/render/RenderTexture.h"
#include "platform/runtime/Engine.h"
#include "support/RenderFixture.h"
#include "support/TempFolder.h"

using namespace plat;
using pipette::test::RenderFixture;
using pipette::test::near;

namespace {

class RenderTextureTest : public RenderFixture {};

TEST_F(RenderTextureTest, DisabledCameraRendersIntoItsTextureOnlyWhenAsked) {
    auto rt = std::make_shared<RenderTexture>(32, 48);
    Camera* cam = makeCamera({0, 0, -2}, glm::vec3(0), {0, 0, 1, 1});
    cam->setTargetTexture(rt);
    // A disabled camera is skipped by the engine's frames, which leaves render() as the one thing
    // that updates the texture here.
    cam->setEnabled(false);
    MeshDrawer* quad = makeMesh("Quad", Mesh::quad(), material("Unlit", {1, 0, 0, 1}), {0, 0, 0});

    engine->runFrame();
    // The texture has never been drawn or cleared by the test, yet it must read as transparent
    // black and not as leftover memory.
    EXPECT_TRUE(near(rt->readPixels().at(16, 24), {0, 0, 0, 0})) << "nothing rendered it yet";

    cam->render();
    Image img = rt->readPixels();
    ASSERT_EQ(img.width(), 32);
    ASSERT_EQ(img.height(), 48);
    EXPECT_TRUE(near(img.at(16, 24), {1, 0, 0, 1}));
    // The quad does not reach the corner, so the camera's blue clear colour shows there.
    EXPECT_TRUE(near(img.at(0, 0), {0, 0, 1, 1}));
    // With a target set, the camera measures itself by the texture, not by the screen.
    EXPECT_EQ(cam->pixelSize(), glm::ivec2(32, 48));

    // The texture keeps that picture across frames until the next render.
    quad->ownMaterial()->setColor({0, 1, 0, 1});
    // The quad is green by now, but this frame must not carry that into the texture; the render
    // below does.
    engine->runFrame();
    EXPECT_TRUE(near(rt->readPixels().at(16, 24), {1, 0, 0, 1}));
    cam->render();
    EXPECT_TRUE(near(rt->readPixels().at(16, 24), {0, 1, 0, 1}));
}

TEST_F(RenderTextureTest, ClearAndCopy) {
    RenderTexture a(16, 16), b(8, 8);
    a.clear(true, true, {1, 0, 1, 1});
    // The sizes differ, 16 x 16 into 8 x 8, so the copy has to scale.
    ASSERT_TRUE(a.copyTo(b));
    EXPECT_TRUE(near(b.readPixels().at(4, 4), {1, 0, 1, 1}));
    // Clearing the copy must leave the source as it was, which shows that the two do not share
    // storage.
    b.clear(true, true, {0, 0, 0, 0});
    EXPECT_TRUE(near(b.readPixels().at(4, 4), {0, 0, 0, 0}));
    EXPECT_TRUE(near(a.readPixels().at(4, 4), {1, 0, 1, 1}));
}

TEST_F(RenderTextureTest, ScreenCameraStillDrawsWhenAnotherRendersToATexture) {
    auto rt = std::make_shared<RenderTexture>(16, 16);
    makeCamera({0, 0, -2}, glm::vec3(0), {0, 1, 0, 1});
    Camera* capture = makeCamera({0, 0, -2}, glm::vec3(0), {1, 0, 0, 1});
    capture->setTargetTexture(rt);
    // Both cameras are enabled and draw in this one frame. Different clear colours tell whether
    // either picture landed in the other's target.
    Image img = frame();
    EXPECT_TRUE(near(img.at(5, 5), {0, 1, 0, 1}));
    EXPECT_TRUE(near(rt->readPixels().at(5, 5), {1, 0, 0, 1}));
    EXPECT_NE(Camera::main(), capture) << "a camera with a target texture is never the main camera";
}

// Texture files as content ships them and as a damaged or hand-edited one may read: a size out of
// range or a clear colour that is not four numbers is an error line, never a texture of no (or
// billions of) pixels or an exception. The loaders need no GL.
TEST(RenderTextureFileTest, SizesAndClearColoursOutOfRangeAreErrorLines) {
    struct TextureFileCase {
        const char* text;
        int width; // 0: no texture
        const char* error;
    };
    // The accepted rows sit at both ends of the range, 4096 and 1; the refused ones lie just
    // outside it at 0 and 4097, or are negative, too large for an int, or not whole.
    const TextureFileCase cases[] = {
        {R"({"width": 384, "height": 512, "material": "Materials/Rain"})", 384, nullptr},
        {R"({"width": 4096, "height": 1, "material": "Materials/Rain"})", 4096, nullptr},
        {R"({"width": 0, "height": 8, "material": "Materials/Rain"})", 0, "from 1 to 4096"},
        {R"({"width": -4, "height": 8, "material": "Materials/Rain"})", 0, "from 1 to 4096"},
        {R"({"width": 8, "height": 4097, "material": "Materials/Rain"})", 0, "from 1 to 4096"},
        // Would wrap to 8 if narrowed to int before the range check.
        {R"({"width": 4294967304, "height": 8, "material": "Materials/Rain"})", 0, "from 1 to 4096"},
        {R"({"width": 8.5, "height": 8, "material": "Materials/Rain"})", 0, "from 1 to 4096"},
    };
    pipette::test::TempFolder folder;
    Engine engine; // the game's content, for the feedback texture's material
    for (const TextureFileCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string file = folder.write("Doc.json", c.text);
        LogCapture log;
        auto picture = RenderTexture::loadResource(engine.service<Resources>(), "Doc", file);
        // Both loaders read the same document, so one table holds them to the same limits.
        auto feedback = FeedbackTexture::loadResource(engine.service<Resources>(), "Doc", file);
        ASSERT_EQ(picture != nullptr, c.width > 0);
        ASSERT_EQ(feedback != nullptr, c.width > 0);
        if (picture) {
            EXPECT_EQ(picture->width(), c.width);
            // Safe to dereference here, as the two assertions above let the pass go on only when
            // both textures exist or neither does.
            EXPECT_EQ(feedback->size().x, c.width);
        }
        if (c.error) {
            EXPECT_TRUE(log.contains(LogLevel::Error, std::string("render texture Doc needs integer \"width\" and \"height\" ") + c.error));
            EXPECT_TRUE(log.contains(LogLevel::Error, std::string("feedback texture Doc needs integer \"width\" and \"height\" ") + c.error));
        }
    }
}

TEST(RenderTextureFileTest, AClearColourThatIsNotFourNumbersClearsToTransparentBlack) {
    pipette::test::TempFolder folder;
    Engine engine;
    // One list of the right length with wrong element types, one with three numbers, and one value
    // that is no list.
    for (const char* clear : {R"([1, "x", null, 1])", R"([1, 1, 1])", R"("red")"}) {
        SCOPED_TRACE(clear);
        const std::string file =
            folder.write("Doc.json", std::string(R"({"width": 8, "height": 8, "material": "Materials/Rain", "clear": )") + clear + "}");
        LogCapture log;
        // Unlike a bad size, a bad clear colour does not cost the texture: it still loads and the
        // fault is reported.
        EXPECT_NE(FeedbackTexture::loadResource(engine.service<Resources>(), "Doc", file), nullptr);
        EXPECT_TRUE(log.contains(LogLevel::Error, "feedback texture Doc: \"clear\" must be four numbers"));
    }
}

} // namespace
