/*
 * Enters the puzzle's component classes in the global class registry. Each class supplies its own
 * description through staticClassInfo(), and the function below passes them on one after another.
 */
#include "core/CoreClasses.h"

#include "core/capture/DynamicMesh.h"
#include "core/capture/LevelMaker.h"
#include "core/capture/TopViewCapturer.h"
#include "core/display/GoalCard.h"
#include "core/dropper/Dropper.h"
#include "core/effects/AlignToView.h"
#include "core/effects/BorderColorSetter.h"
#include "core/effects/CameraShake.h"
#include "core/effects/CustomGravity.h"
#include "core/effects/CustomRTRainUpdate.h"
#include "core/effects/EdgeFinishEffect.h"
#include "core/effects/FailIndicatorEffect.h"
#include "core/effects/ParticleModify.h"
#include "core/effects/PerfectTip.h"
#include "core/level/Level.h"
#include "core/level/PaintFloor.h"
#include "core/play/GameManager.h"
#include "core/play/GamePlay.h"
#include "platform/runtime/Reflection.h"

namespace pipette {

// Has to run before a scene or level template that names one of these classes is loaded. Defining
// a component does not list it here: a new one needs its own add() line as well.
void registerCoreClasses() {
    plat::ClassRegistry& r = plat::ClassRegistry::global();
    r.add(GamePlay::staticClassInfo());
    r.add(GameManager::staticClassInfo());
    r.add(Level::staticClassInfo());
    r.add(PaintFloor::staticClassInfo());
    r.add(Dropper::staticClassInfo());
    r.add(TopViewCapturer::staticClassInfo());
    r.add(EdgeFinishEffect::staticClassInfo());
    r.add(BorderColorSetter::staticClassInfo());
    r.add(DynamicMesh::staticClassInfo());
    // Its settings are not read during play, but level templates carry the component, so its name
    // has to be known.
    r.add(LevelMaker::staticClassInfo());
    r.add(AlignToView::staticClassInfo());
    r.add(CameraShake::staticClassInfo());
    r.add(CustomGravity::staticClassInfo());
    r.add(FailIndicatorEffect::staticClassInfo());
    r.add(PerfectTip::staticClassInfo());
    r.add(CustomRTRainUpdate::staticClassInfo());
    r.add(ParticleModify::staticClassInfo());
    r.add(GoalCard::staticClassInfo());
}

} // namespace pipette
