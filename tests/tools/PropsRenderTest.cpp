/*
 * Renders the shipped props from straight above and checks them by sampling pixels, reading the
 * log and inspecting the dropper's parts. The fixture sets up the content root, camera and light,
 * place() instantiates a template into the engine, and at() turns a table point into a pixel of a
 * rendered frame. Rendering shows what has been placed so far, so a test that compares props has
 * to remove the previous one first.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/base/Log.h"
#include "platform/content/Template.h"
#include "platform/render/RenderClasses.h"
#include "platform/render/SkinnedMeshDrawer.h"
#include "support/RenderFixture.h"

using namespace plat;
using pipette::test::RenderFixture;

namespace {
// The shipped props under a camera straight above the table, picture top at the top of the image.
class PropsRenderTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so it has to be
        // checked here before its results are used.
        if (HasFatalFailure()) return;
        registerRenderClasses();
        resources().setRoot(PIPETTE_DEFAULT_CONTENT);
        makeCamera({0.0f, 12.0f, 0.0f}, {90.0f, 0.0f, 0.0f}, {0, 0, 0, 1});
        makeLight(LightKind::Directional, {60.0f, 20.0f, 0.0f}, 1.0f);
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. The result can
    // therefore be null, and tests that dereference it assert on it first.
    SceneObject* place(const std::string& path) {
        auto t = resources().load<Template>(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->instantiate(*engine) : nullptr;
    }
    // The pixel over a point of the table (x, z) for this camera: 60 degrees of view over 160 px,
    // rows counted from the bottom, +z (the picture's top) up.
    glm::u8vec4 at(const Image& img, float x, float z) {
        // 0.57735 is the tangent of 30 degrees, half the view angle. From 12 units up the image
        // spans about 13.86 units, so 160 rows give about 11.5 pixels per unit, and z 4.8 lands
        // about 55 rows above the centre.
        float perUnit = kHeight / (2.0f * 12.0f * 0.57735f);
        return img.at(static_cast<int>(kWidth / 2 + x * perUnit), static_cast<int>(kHeight / 2 + z * perUnit));
    }
    // Ranges from 0 to 765; alpha is left out.
    static int brightness(glm::u8vec4 p) { return p.r + p.g + p.b; }
};
TEST_F(PropsRenderTest, PropsLoadWithoutComplaint) {
    // Starts before the props are loaded and is read after a frame is drawn, so errors from
    // loading and from drawing are both caught.
    LogCapture log;
    for (const char* path : {"Templates/Table", "Frame/Frame1", "Frame/Frame2", "Frame/Frame3", "Frame/Frame4",
                             "Templates/DropperModel", "Templates/DropFailIndicator"})
        ASSERT_NE(place(path), nullptr) << path;
    frame();
    for (const auto& line : log.lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

TEST_F(PropsRenderTest, FourDistinctFramesAroundThePicture) {
    place("Templates/Table");
    std::vector<glm::u8vec4> moulding;
    SceneObject* current = nullptr;
    for (int i = 1; i <= 4; ++i) {
        // Without this the earlier frame would still lie in the same place and could be the one
        // sampled.
        if (current) engine->destroy(current);
        current = place("Frame/Frame" + std::to_string(i));
        Image img = frame();
        // Setting the variable to a folder saves the four images for looking at; normal runs write
        // nothing.
        if (const char* dir = std::getenv("PIPETTE_TEST_SHOTS")) img.writePng(std::string(dir) + "/frame" + std::to_string(i) + ".png");
        glm::u8vec4 backing = at(img, 0.0f, 0.0f), table = at(img, 0.0f, 4.8f);
        // Just beyond the picture's upper edge, on the moulding itself.
        moulding.push_back(at(img, 0.0f, 2.9f + 0.15f));
        EXPECT_GT(brightness(backing), 500) << "frame " << i << ": the paper behind the picture is light";
        EXPECT_GT(table.r, table.b + 30) << "frame " << i << ": wooden table outside the frame";
    }
    // Blue is counted again on top of brightness, so frames of equal brightness but different tint
    // still differ: 13 steps of blue alone add 26, just over the limit.
    for (size_t a = 0; a < moulding.size(); ++a)
        for (size_t b = a + 1; b < moulding.size(); ++b)
            EXPECT_GT(std::abs(brightness(moulding[a]) - brightness(moulding[b])) +
                          std::abs(int(moulding[a].b) - int(moulding[b].b)) * 2,
                      25)
                << "frames " << a + 1 << " and " << b + 1 << " look alike";
    // The list counts from 0, so entry 1 is Frame2 and entry 3 is Frame4.
    EXPECT_GT(brightness(moulding[1]), brightness(moulding[0])) << "the white frame is lighter than the oak one";
    EXPECT_LT(brightness(moulding[3]), brightness(moulding[0])) << "the black frame is darker than the oak one";
}

TEST_F(PropsRenderTest, BlobBlendShapeEmptiesItAndTheBulbSqueezes) {
    SceneObject* dropper = place("Templates/DropperModel");
    ASSERT_NE(dropper, nullptr);
    Transform* blob = dropper->transform().find("Pivot/PippetAnchor/Body/Content0");
    Transform* bulb = dropper->transform().find("Pivot/PippetAnchor/Body/Rubber");
    ASSERT_NE(blob, nullptr);
    ASSERT_NE(bulb, nullptr);
    auto* blobDrawer = blob->object().getComponent<SkinnedMeshDrawer>();
    auto* bulbDrawer = bulb->object().getComponent<SkinnedMeshDrawer>();
    ASSERT_NE(blobDrawer, nullptr);
    ASSERT_NE(bulbDrawer, nullptr);
    // Asserted before indexing. For the blob, weight 100 is the empty shape and 0 the full one.
    ASSERT_EQ(blobDrawer->blendShapeWeights.size(), 1u);
    EXPECT_EQ(blobDrawer->blendShapeWeights[0], 100.0f) << "blobs start empty";
    EXPECT_EQ(bulbDrawer->blendShapeWeights[0], 0.0f) << "the bulb starts released";
    // The tip sits above the table at rest and reaches the picture when the anchor dips.
    Transform* anchor = dropper->transform().find("Pivot/PippetAnchor");
    // A copy of the world position, taken before the anchor moves. The blob hangs under the
    // anchor, so moving the anchor carries it along.
    glm::vec3 rest = blob->position();
    anchor->setLocalPosition({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(rest.y - blob->position().y, 0.7f, 1e-4f) << "the dip lowers the pipette";
    // The dip must not shift the tip sideways, or it would miss the point aimed at.
    EXPECT_NEAR(blob->position().x, rest.x, 1e-4f);
}

} // namespace
