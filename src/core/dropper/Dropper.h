#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/anim/Curve.h"
#include "platform/content/Template.h"
#include "platform/render/Asset.h"
#include "platform/runtime/Component.h"
#include "platform/tween/TweenHelpers.h"

namespace plat {
template <class T>
class ClassBuilder;
class SkinnedMeshDrawer;
} // namespace plat

namespace pipette {

class PaintFloor;

// The pipette: a stack of up to three colours, drawn out of regions that hold paint (In) and
// squeezed into empty ones (Out), last drawn first out. The blobs inside it show the stack:
// with n colours held, CurrentList[j] is Contents[n - 1 - j] and shows the colour at depth j,
// sitting at slot ContentPosArray[j] (slot 0 nearest the tip).
//
// Draw (t1 = 1 / upDownSpeed, d = 1 / inSpeed), from the frame of the tap:
//   0         stack pushed, region marked empty; the tip dips (t1), the bulb squeezes
//   t1        the new blob grows, older blobs move up a slot, the region's paint shrinks
//             into the tip, the bulb sucks; "pop_in", buzz (all over d)
//   t1+d      the region holds no colour, progress updated; the tip rises (t1)
//   2t1+d     idle again, tutorial told; one more frame and the routine ends
// Drop (d = 1 / outSpeed):
//   0         the region takes the top colour (fill 0), stack popped; the tip dips (t1)
//   t1        the blob empties, the others move down a slot, the paint spreads from the
//             tip, the bulb squeezes; "pop_out", buzz (all over d)
//   t1+d      the tip rises and the bulb releases (t1); on a match: border effect,
//             "ink_goal", progress, perfect tip
//   2t1+d     idle again, tutorial told, success check on a match; one more frame
class Dropper : public plat::Component {
    PLAT_COMPONENT(Dropper, plat::Component)
public:
    static constexpr int Capacity = 3;
    static constexpr float BuzzSpacing = 0.05f;

    std::vector<plat::Handle<plat::SkinnedMeshDrawer>> Contents; // the paint blobs, one per slot
    plat::Handle<plat::SkinnedMeshDrawer> rubberSkinnedMeshRenderer;
    plat::Handle<plat::SceneObject> pippetAnchor;
    float upDownSpeed = 4.0f;
    float inSpeed = 2.5f;
    float outSpeed = 2.5f;
    glm::vec3 DropOffset{0.0f};
    plat::Curve InContentEase;
    plat::Curve InFillEase;
    plat::Curve InRubberEase;
    plat::Curve OutContentEase;
    plat::Curve OutFillEase;
    plat::Curve OutRubberEase;
    plat::Handle<plat::SceneObject> dropIndicator;
    plat::Handle<plat::SceneObject> dropFailIndicator;
    plat::Asset<plat::Template> dropFailIndicatorPrefab;

    std::vector<glm::vec4> Colors; // bottom first; back() is the top of the stack
    std::vector<plat::Handle<plat::SkinnedMeshDrawer>> CurrentList;
    std::vector<glm::vec3> ContentPosArray;
    bool IsDoing = false;

    static void describe(plat::ClassBuilder<Dropper>& c);

    bool IsEmpty() const { return Colors.size() < 1; }
    bool IsFull() const { return Colors.size() > Capacity - 1; }

    void In(PaintFloor* floor);
    void Out(PaintFloor* floor);
    void OnFail();
    void VibratorDraw(float dura);
    static plat::FloatTweenPtr DoBlendShapeWeight(plat::SkinnedMeshDrawer& smr, int idx, float targetWeight,
                                                  float dura);

    // Back to an empty pipette at rest: no colours, every blob empty in its own slot, the bulb
    // released, the tip up, no tween left running. A reset calls it, so an action cut short by
    // the reset leaves nothing half done and the dropper takes taps again.
    void Clear();

    void onCreate() override;
    void onStart() override;

private:
    plat::Routine InCo();
    plat::Routine OutCo();
    plat::Routine VibratorDrawCo(float dura);
    void KillActionTweens();

    plat::Handle<PaintFloor> m_floor;
    plat::RoutineHandle m_vibrator;
    float m_anchorRestX = 0.0f;
};

} // namespace pipette
