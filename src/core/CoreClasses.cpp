#include "core/CoreClasses.h"

#include "core/BorderColorSetter.h"
#include "core/DynamicMesh.h"
#include "core/LevelMaker.h"
#include "core/PaintFloor.h"
#include "platform/core/Reflection.h"

namespace pipette {

void registerCoreClasses() {
    plat::ClassRegistry& r = plat::ClassRegistry::global();
    r.add(PaintFloor::staticClassInfo());
    r.add(BorderColorSetter::staticClassInfo());
    r.add(DynamicMesh::staticClassInfo());
    r.add(LevelMaker::staticClassInfo());
}

} // namespace pipette
