#include "core/level/Level.h"

#include "core/display/GameScreen.h"
#include "core/level/PaintFloor.h"
#include "core/play/GamePlay.h"
#include "framework/ui/UIManager.h"
#include "platform/anim/StateAnimator.h"
#include "platform/base/Log.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/SceneObject.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(Level)

void Level::describe(plat::ClassBuilder<Level>& c) {
    c.field("paintFloors", &Level::paintFloors)
        .field("euler", &Level::euler)
        .field("NeedPaintFloorCount", &Level::NeedPaintFloorCount);
}

// The regions are created after the level's root, so their NeedPaint is not set yet: count
// from the target colours, which is what NeedPaint is made of.
void Level::onCreate() {
    NeedPaintFloorCount = 0;
    for (const auto& f : paintFloors)
        if (f && !PaintFloor::SameColor(f->originPaintColor, PaintFloor::EmptyColor)) ++NeedPaintFloorCount;
    if (NeedPaintFloorCount == 0) plat::Log::error("level " + object().name() + " has no region that needs paint");
}

void Level::StartNormalRotation() {
    plat::StateAnimator* animator = object().getComponent<plat::StateAnimator>();
    if (!animator) animator = object().addComponent<plat::StateAnimator>();
    if (GamePlay::Instance) animator->setController(GamePlay::Instance->NormalRotationAnim.value);
}

void Level::SetNormalRotation(const glm::vec3& degrees) {
    glm::mat4 rot = glm::mat4_cast(plat::Transform::fromEuler(degrees));
    for (const auto& f : paintFloors)
        if (PaintFloor* floor = f.get()) floor->SetNormalRotation(rot);
}

int Level::MatchedCount() const {
    int n = 0;
    for (const auto& f : paintFloors)
        if (f && f->NeedPaint && f->IsMatch) ++n;
    return n;
}

float Level::ProgressRatio() const {
    // A level without regions to paint is bad content; it shows as complete rather than divide by 0.
    if (NeedPaintFloorCount <= 0) return 1.0f;
    return static_cast<float>(MatchedCount()) / static_cast<float>(NeedPaintFloorCount);
}

void Level::UpdateProgress() {
    if (!UIManager::Instance) return;
    if (GameScreen* screen = UIManager::Instance->GameScreen.get()) screen->SetProgresss(ProgressRatio(), true);
}

void Level::CheckSucc() {
    if (GamePlay::Instance && GamePlay::Instance->CurrentLevel == RateLevel) {
        if (UIManager::Instance) UIManager::Instance->ShowUIRate();
        return;
    }
    if (MatchedCount() >= NeedPaintFloorCount) Succ();
}

void Level::Succ() {
    if (GamePlay::Instance) GamePlay::Instance->GameSuccess();
}

} // namespace pipette
