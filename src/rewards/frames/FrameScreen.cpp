/*
 * Picks the frame to offer, puts its model in the scene and, once the reward is handed out, makes
 * it the current frame. onStart sets m_frameIdx first, because the model's path and the later
 * HandOutReward both rely on it. The base class drives the buttons and reaches this screen through
 * the overrides.
 */
#include "rewards/frames/FrameScreen.h"

#include <algorithm>
#include <string>

#include "analytics/wrapper/GAWrapper.h"
#include "core/play/GamePlay.h"
#include "framework/profile/Game.h"
#include "framework/utils/TransformExtension.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "rewards/skins/SkinManager.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(FrameScreen)

void FrameScreen::describe(plat::ClassBuilder<FrameScreen>& c) {
    c.field("Frame", &FrameScreen::Frame).field("m_frameIdx", &FrameScreen::m_frameIdx);
}

// Goes up by one and stops at MaxFrame: 1 gives 2, 3 gives 4, and 4 gives 4 again.
int FrameScreen::OfferedFrame(int currentFrame) { return std::min(MaxFrame, currentFrame + 1); }

void FrameScreen::onStart() {
    m_frameIdx = OfferedFrame(Game::SkinManager().CurrentFrame.Value());
    if (m_frameIdx != SceneFrameIndex) ShowFrameModel();
    RewardSceneScreen::onStart();
}

void FrameScreen::ShowFrameModel() {
    auto prefab = engine().service<plat::Resources>().load<plat::Template>("Frame/Frame" + std::to_string(m_frameIdx));
    if (!prefab) return; // the scene's own model stays on show
    plat::Transform* parent = nullptr;
    if (Frame) {
        // Read before the old model is destroyed, so the new one can hang in the same place;
        // without a Frame it is made at the top level.
        parent = Frame->transform().parent();
        engine().destroy(Frame.get());
    }
    plat::SceneObject* made = prefab->instantiate(engine(), parent);
    if (!made) return;
    // Under a parent it belongs to the parent's scene; at the top level it must still go when
    // this scene closes, not stay behind in the main scene.
    if (!parent) made->setScene(object().scene());
    made->transform().setLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    for (plat::Transform* t : TransformExtension::GetAllChildren(made->transform())) t->object().setLayer(FrameLayer);
    Frame = made->handle();
}

void FrameScreen::ReportClick(bool video, int level) const { GAWrapper::PE_FrameClick(video, level); }

void FrameScreen::HandOutReward() {
    // Stored before the scene closes, since the next level's frame is rebuilt from CurrentFrame.
    Game::SkinManager().CurrentFrame.Value(m_frameIdx);
    NextLevel();
}

void FrameScreen::NextLevel() {
    if (GamePlay* play = GamePlay::Instance.get()) play->CloseFrameScene();
}

} // namespace pipette
