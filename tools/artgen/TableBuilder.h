#pragma once
#include "contentkit/MeshData.h"

namespace artgen {

// The table top the picture lies on: wooden planks running away from the player, each a box with
// bevelled top edges, the top surface at y = 0.
class TableBuilder {
public:
    static contentkit::MeshData table();
};

} // namespace artgen
