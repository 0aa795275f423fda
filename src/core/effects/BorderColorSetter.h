#pragma once
#include <vector>

#include "platform/runtime/Component.h"

namespace plat {
template <class T>
class ClassBuilder;
class MeshDrawer;
} // namespace plat

namespace pipette {

// The border meshes of a region; the dropper traces them with the edge effect once the region
// holds its target colour.
class BorderColorSetter : public plat::Component {
    PLAT_COMPONENT(BorderColorSetter, plat::Component)
public:
    std::vector<plat::Handle<plat::MeshDrawer>> meshRenderers;

    static void describe(plat::ClassBuilder<BorderColorSetter>& c);
};

} // namespace pipette
