/*
 * Draws a lit quad through the real renderer and compares one pixel of the frame with a brightness
 * worked out by hand. Each case turns a directional light to another angle while an ambient light
 * of 0.2 stays the same, so the difference between cases comes from the angle alone.
 */
#include "support/RenderFixture.h"

using namespace plat;
using pipette::test::RenderFixture;
using pipette::test::near;

namespace {

struct LightCase {
    const char* name;
    glm::vec3 lightEuler;
    float expected; // red channel share: ambient 0.2 + 0.5 x cos(angle between normal and light)
};

class LitMeshTest : public RenderFixture, public ::testing::WithParamInterface<LightCase> {};

TEST_P(LitMeshTest, DirectionalLightAndAmbientShadeTheFace) {
    // A quad facing the camera (normal -z) fills the middle of the screen.
    makeCamera({0, 0, -3});
    makeLight(LightKind::Directional, GetParam().lightEuler, 0.5f);
    makeLight(LightKind::Ambient, glm::vec3(0), 0.2f);
    MeshDrawer* quad = makeMesh("Quad", Mesh::quad(), material("Lit", {1, 0.5f, 0, 1}), {0, 0, 0});
    quad->transform().setLocalScale(glm::vec3(1.5f));

    Image img = frame();
    float r = GetParam().expected;
    EXPECT_TRUE(near(img.at(kWidth / 2, kHeight / 2), {r, r * 0.5f, 0, 1}));
    EXPECT_TRUE(near(img.at(2, 2), {0, 0, 0, 1})) << "outside the quad the camera's clear colour shows";
}

// With light strength 0.5 the cases give 0.2 + 0.5 x 1 = 0.7 and 0.2 + 0.5 x 0.5 = 0.45. At 180
// degrees the cosine is -1 and must count as 0, which leaves the ambient 0.2.
INSTANTIATE_TEST_SUITE_P(Lights, LitMeshTest,
                         ::testing::Values(LightCase{"Facing", {0, 0, 0}, 0.7f},
                                           LightCase{"SixtyDegrees", {0, 60, 0}, 0.45f},
                                           LightCase{"Behind", {0, 180, 0}, 0.2f}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
