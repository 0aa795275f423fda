#include "core/CoreClasses.h"

#include "core/AlignToView.h"
#include "core/BorderColorSetter.h"
#include "core/CameraShake.h"
#include "core/CustomGravity.h"
#include "core/DynamicMesh.h"
#include "core/EdgeFinishEffect.h"
#include "core/FailIndicatorEffect.h"
#include "core/LevelMaker.h"
#include "core/PaintFloor.h"
#include "core/PerfectTip.h"
#include "platform/core/Reflection.h"

namespace pipette {

void registerCoreClasses() {
    plat::ClassRegistry& r = plat::ClassRegistry::global();
    r.add(PaintFloor::staticClassInfo());
    r.add(EdgeFinishEffect::staticClassInfo());
    r.add(BorderColorSetter::staticClassInfo());
    r.add(DynamicMesh::staticClassInfo());
    r.add(LevelMaker::staticClassInfo());
    r.add(AlignToView::staticClassInfo());
    r.add(CameraShake::staticClassInfo());
    r.add(CustomGravity::staticClassInfo());
    r.add(FailIndicatorEffect::staticClassInfo());
    r.add(PerfectTip::staticClassInfo());
}

} // namespace pipette
