#pragma once
#include "platform/render/Asset.h"
#include "platform/render/RenderTexture.h"
#include "platform/runtime/Component.h"

namespace plat {
template <class T>
class ClassBuilder;
class Camera;
} // namespace plat

namespace pipette {

class Dropper;

// Photographs the goal picture at every level start: every region briefly shows its target
// colour, a top-down camera renders once with the picture frame (copied into TopViewWithFrame)
// and once without (left in the camera's own target), and the regions go back to their start
// state. The camera stays disabled in between, so it costs nothing during play.
class TopViewCapturer : public plat::Component {
    PLAT_COMPONENT(TopViewCapturer, plat::Component)
public:
    plat::Handle<plat::Camera> myCamera;
    plat::Handle<pipette::Dropper> dropper;
    plat::Asset<plat::RenderTexture> TopViewWithFrame;

    static void describe(plat::ClassBuilder<TopViewCapturer>& c);

    // Only while the regions are in their start state: the capture puts them back into it.
    void Capture(bool withFrame);
    void CaptureWithFrame();
    static void ClearRT(plat::RenderTexture* myRenderTextureToClear);
};

} // namespace pipette
