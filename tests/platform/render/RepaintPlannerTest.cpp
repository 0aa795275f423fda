/*
 * Tests the planner that decides how much of the screen a frame must draw again. One scene goes
 * through a list of changes; after each, the frame is drawn with the planner on, the chosen plan
 * is compared with the expected one, and the unchanged scene is then drawn again with the planner
 * off. Both pictures must match bit for bit, so an area chosen too small shows up as a difference.
 */
#include "support/RenderFixture.h"

#include <functional>

#include "platform/render/RepaintPlanner.h"
#include "platform/render/PropertyBlock.h"
#include "platform/render/RenderTexture.h"

using namespace plat;
using pipette::test::RenderFixture;

namespace {

using Plan = RepaintPlanner::Plan;

// One step of the sequence: what the frame changes and what the render system must make of it.
struct RepaintStep {
    const char* what;
    std::function<void()> change;
    Plan plan;
};

// Adds nothing to the fixture; it gives the test its own suite name.
class RepaintPlannerTest : public RenderFixture {};

TEST_F(RepaintPlannerTest, EveryFrameMatchesTheSameFrameDrawnInFull) {
    makeCamera({0, 0, -3}, glm::vec3(0), {0.2f, 0.3f, 0.4f, 1});
    makeLight(LightKind::Directional, {20, 30, 0}, 0.6f);
    makeLight(LightKind::Ambient, glm::vec3(0), 0.3f);
    MeshDrawer* still = makeMesh("Still", Mesh::cube(), material("Lit", {0.9f, 0.8f, 0.2f, 1}), {-0.35f, 0.6f, 0.5f});
    still->transform().setLocalScale(glm::vec3(0.5f));
    MeshDrawer* mover = makeMesh("Mover", Mesh::quad(), material("Lit", {1, 0.2f, 0.1f, 1}), {-0.3f, -0.5f, 0});
    mover->transform().setLocalScale(glm::vec3(0.4f));
    // A see-through quad over the mover's first place and the still cube: blending needs what is
    // under it drawn again exactly where it is drawn again.
    auto glass = material("Unlit", {0.3f, 1, 0.5f, 0.5f});
    glass->setBlend(BlendMode::Alpha);
    MeshDrawer* veil = makeMesh("Veil", Mesh::quad(), glass, {-0.3f, 0.0f, -0.2f});
    veil->transform().setLocalScale(glm::vec3(0.6f, 1.6f, 1));
    auto picture = std::make_shared<RenderTexture>(8, 8);
    auto pictured = material("Unlit", {1, 1, 1, 1});
    pictured->setTexture(picture);
    MeshDrawer* card = makeMesh("Card", Mesh::quad(), pictured, {0.45f, -0.8f, 0});
    card->transform().setLocalScale(glm::vec3(0.3f));
    // Gives the texture a known picture before the first frame. A later step clears it again in
    // another colour, which changes the card's look without touching its material or transform.
    picture->clear(true, true, {0.1f, 0.9f, 0.9f, 1});

    PropertyBlock tint;
    // The order matters, as each step starts from the scene the one before left behind. Setting an
    // equal block again expects Nothing, so the planner has to compare values and not merely
    // notice the call.
    const RepaintStep steps[] = {
        {"the first frame", [] {}, Plan::Full},
        {"nothing changed", [] {}, Plan::Nothing},
        {"the mover steps right", [&] { mover->transform().setPosition({-0.1f, -0.5f, 0}); }, Plan::Area},
        {"the mover leaves its place for the far corner",
         [&] { mover->transform().setPosition({0.5f, 0.9f, 0}); }, Plan::Area},
        {"the veil is tinted through its block",
         [&] {
             tint.setColor("_Color", {1, 0.3f, 0.3f, 0.6f});
             veil->setPropertyBlock(tint);
         },
         Plan::Area},
        {"the card's texture is drawn again", [&] { picture->clear(true, true, {0.8f, 0.1f, 0.6f, 1}); },
         Plan::Area},
        {"the same block set again", [&] { veil->setPropertyBlock(tint); }, Plan::Nothing},
        {"the mover is switched off", [&] { mover->setEnabled(false); }, Plan::Area},
        {"the light turns", [&] { makeLight(LightKind::Directional, {50, 0, 0}, 0.9f); }, Plan::Full},
    };
    // The planner is switched off and on again between steps, and that alone must not force a full
    // repaint, or the "nothing changed" step would fail.
    for (const RepaintStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        renderer().setRepaintPlanner(true);
        Image drawn = frame();
        // Taken before the full redraw below, which is a frame of its own.
        EXPECT_EQ(renderer().lastPlan(), step.plan);
        if (step.plan == Plan::Area) {
            // The area holds two corners, x and y for the near one, z and w for the far one. On
            // the 90 x 160 surface it must stay under 7200 pixels, so that a plan named Area
            // cannot quietly repaint nearly everything.
            const glm::ivec4& a = renderer().lastArea();
            EXPECT_LT((a.z - a.x) * (a.w - a.y), kWidth * kHeight / 2) << "a rectangle, not the whole screen";
        }
        // The same scene drawn in full on top: nothing outside the repainted area may differ.
        renderer().setRepaintPlanner(false);
        // Calls the renderer directly instead of running another engine frame, so the scene is
        // drawn again without being advanced.
        renderer().renderFrame();
        Image full = display->readPixels();
        ASSERT_EQ(drawn.pixels().size(), full.pixels().size());
        // Compared exactly, with no tolerance, since both pictures come from the same renderer and
        // scene.
        EXPECT_TRUE(drawn.pixels() == full.pixels()) << "the frame differs from the same frame drawn in full";
    }
}

} // namespace
