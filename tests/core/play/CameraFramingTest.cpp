#include <gtest/gtest.h>

#include <algorithm>

#include "core/dropper/Dropper.h"
#include "core/play/GamePlay.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshHolder.h"
#include "platform/render/SkinnedMeshDrawer.h"
#include "platform/runtime/SceneObject.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

// The horizontal span, in screen pixels, that a world box covers seen through the game camera.
struct ScreenSpan {
    float lo = 1e9f, hi = -1e9f;
    float width() const { return hi - lo; }
};
ScreenSpan spanOf(const plat::Camera& camera, const plat::Bounds& box) {
    ScreenSpan s;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner = box.center + box.extents * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        float x = camera.worldToScreenPoint(corner).x;
        s.lo = std::min(s.lo, x);
        s.hi = std::max(s.hi, x);
    }
    return s;
}

struct FramingScreen {
    glm::ivec2 size;
};

class CameraFraming : public ::testing::TestWithParam<FramingScreen> {};

// On the 9:16 window as on the tall default phone the whole picture frame, moulding included,
// is on screen.
TEST_P(CameraFraming, ThePictureFrameFitsTheScreenWidth) {
    const glm::ivec2 screen = GetParam().size;
    test::ScreensWorld world(1, false, nullptr, {}, screen);
    ASSERT_TRUE(world.settle());
    plat::SceneObject* frame = world.play().Frame.get();
    ASSERT_NE(frame, nullptr);
    const plat::Camera& camera = *world.play().GameCamera;
    ASSERT_EQ(camera.pixelSize(), screen);
    ScreenSpan all;
    for (plat::MeshHolder* holder : frame->getComponentsInChildren<plat::MeshHolder>()) {
        if (!holder->sharedMesh()) continue;
        ScreenSpan s = spanOf(camera, holder->sharedMesh()->bounds().transformed(holder->transform().localToWorld()));
        all.lo = std::min(all.lo, s.lo);
        all.hi = std::max(all.hi, s.hi);
    }
    EXPECT_GE(all.lo, 0.0f);
    EXPECT_LE(all.hi, static_cast<float>(screen.x));
    EXPECT_GT(all.width(), 0.8f * static_cast<float>(screen.x)) << "the picture still fills the width";
}

INSTANTIATE_TEST_SUITE_P(Screens, CameraFraming,
                         ::testing::Values(FramingScreen{{1080, 2340}}, FramingScreen{{405, 720}}),
                         [](const auto& info) {
                             return std::to_string(info.param.size.x) + "x" + std::to_string(info.param.size.y);
                         });

// The order of the colours in the pipette is the game: every blob is wide enough to read in the
// small desktop window.
TEST(CameraFraming, EachDropperBlobIsAtLeastTwentyPixelsWideInTheSmallWindow) {
    test::ScreensWorld world(1, false, nullptr, {}, {405, 720});
    ASSERT_TRUE(world.settle());
    const plat::Camera& camera = *world.play().GameCamera;
    ASSERT_EQ(world.play().Dropper->Contents.size(), 3u);
    for (const auto& blob : world.play().Dropper->Contents) {
        ASSERT_TRUE(blob && blob->sharedMesh());
        // The mesh without its blend shape is the full blob.
        ScreenSpan s = spanOf(camera, blob->sharedMesh()->bounds().transformed(blob->transform().localToWorld()));
        EXPECT_GE(s.width(), 20.0f) << blob->object().name();
    }
}

} // namespace
} // namespace pipette
