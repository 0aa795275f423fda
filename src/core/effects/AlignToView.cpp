/*
 * Copies the camera's rotation onto its own object on every update, falling back to the main
 * camera when none is set.
 */
#include "core/effects/AlignToView.h"

#include "platform/render/Camera.h"
#include "platform/runtime/ClassBuilder.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(AlignToView)

void AlignToView::describe(plat::ClassBuilder<AlignToView>& c) { c.field("AlignToCamera", &AlignToView::AlignToCamera); }

void AlignToView::onUpdate() {
    if (!AlignToCamera) {
        plat::Camera* main = plat::Camera::main();
        // With no main camera the object keeps its rotation and the next update looks again.
        if (!main) return;
        AlignToCamera = main->handle<plat::Camera>();
    }
    transform().setRotation(AlignToCamera->transform().rotation());
}

} // namespace pipette
