#include "app/GameRegistry.h"
#include "platform/content/Template.h"
#include "support/RenderFixture.h"

using pipette::test::RenderFixture;
using pipette::test::near;

namespace {

class CarModelRenderTest : public RenderFixture {};

// A shipped car as the shop's preview shows it: seen from its side, lit, on a grey backdrop. Its
// paint fills the middle, its tyres sit at the bottom corners, and the backdrop shows around it.
TEST_F(CarModelRenderTest, ShippedCarShowsItsPaintAndWheels) {
    pipette::registerAllClasses();
    makeCamera({0, 0.45f, -3.2f}, glm::vec3(0), {0.5f, 0.5f, 0.5f, 1});
    makeLight(plat::LightKind::Directional, {30, 20, 0}, 0.7f);
    makeLight(plat::LightKind::Ambient, glm::vec3(0), 0.4f);
    auto model = resources().load<plat::Template>("cars/Car01");
    ASSERT_NE(model, nullptr);
    plat::SceneObject* car = model->instantiate(*engine);
    car->transform().setEulerAngles({0, 90, 0}); // its side to the camera

    plat::Image img = frame();

    int paint = 0, dark = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            glm::u8vec4 p = img.at(x, y);
            if (p.r > 120 && p.r > 2 * p.g && p.r > 2 * p.b) ++paint; // the red body
            if (p.r < 50 && p.g < 50 && p.b < 50 && y < kHeight / 2) ++dark; // tyres, low down
        }
    EXPECT_GT(paint, 200);
    EXPECT_GT(dark, 20);
    EXPECT_TRUE(near(img.at(2, kHeight - 3), {0.5f, 0.5f, 0.5f, 1})) << "the backdrop around the car";
    glm::u8vec4 centre = img.at(kWidth / 2, kHeight / 2);
    EXPECT_GT(int(centre.r) + centre.g + centre.b, 0);
}

} // namespace
