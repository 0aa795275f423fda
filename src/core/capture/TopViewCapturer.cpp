/*
 * Renders the level from above in its target colours and then puts the scene back for play. Each
 * capture clears and reuses the camera's own target, so a framed picture has to be copied out
 * before the next capture replaces it; CaptureWithFrame() does that copy.
 */
#include "core/capture/TopViewCapturer.h"

#include "core/dropper/Dropper.h"
#include "core/level/Level.h"
#include "core/level/PaintFloor.h"
#include "core/play/GamePlay.h"
#include "platform/render/Camera.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/SceneObject.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(TopViewCapturer)

void TopViewCapturer::describe(plat::ClassBuilder<TopViewCapturer>& c) {
    c.field("myCamera", &TopViewCapturer::myCamera)
        .field("dropper", &TopViewCapturer::dropper)
        .field("TopViewWithFrame", &TopViewCapturer::TopViewWithFrame);
}

void TopViewCapturer::ClearRT(plat::RenderTexture* myRenderTextureToClear) {
    if (myRenderTextureToClear) myRenderTextureToClear->clear(true, true, glm::vec4(0.0f));
}

// Without a camera nothing is touched. A missing level, frame or dropper only skips its own steps.
void TopViewCapturer::Capture(bool withFrame) {
    plat::Camera* camera = myCamera.get();
    if (!camera) return;
    GamePlay* play = GamePlay::Instance.get();
    plat::SceneObject* frame = play ? play->Frame.get() : nullptr;
    pipette::Level* level = play ? play->Level.get() : nullptr;
    plat::SceneObject* dropperObject = dropper ? &dropper->object() : nullptr;

    camera->setEnabled(true);
    if (dropperObject) dropperObject->setActive(false);
    if (frame) frame->setActive(withFrame);
    ClearRT(camera->target());
    if (level)
        for (const auto& f : level->paintFloors)
            if (f) f->SetOriginColor();
    // Has to stay between the two colour loops: the first puts the target colours on for this
    // render, the second takes them off again.
    camera->render();
    if (level)
        for (const auto& f : level->paintFloors)
            if (f) f->SetCurrentColor();
    // Frame and dropper are switched on here whatever their state was before the capture.
    if (frame) frame->setActive(true);
    if (dropperObject) dropperObject->setActive(true);
    camera->setEnabled(false);
}

void TopViewCapturer::CaptureWithFrame() {
    Capture(true);
    plat::RenderTexture* target = myCamera ? myCamera->target() : nullptr;
    if (target && TopViewWithFrame) target->copyTo(*TopViewWithFrame.get());
}

} // namespace pipette
