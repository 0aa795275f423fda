#pragma once
#include "platform/runtime/Component.h"

namespace plat {
template <class T>
class ClassBuilder;
class Camera;
} // namespace plat

namespace pipette {

// Keeps its object turned like the camera, so flat effects always face the viewer.
class AlignToView : public plat::Component {
    PLAT_COMPONENT(AlignToView, plat::Component)
public:
    plat::Handle<plat::Camera> AlignToCamera; // the main camera when unset

    static void describe(plat::ClassBuilder<AlignToView>& c);

    void onUpdate() override;
};

} // namespace pipette
