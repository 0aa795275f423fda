#pragma once
#include "contentkit/MeshData.h"

namespace artgen {

// The pipette: a glass tube with a tapered tip, a rubber bulb whose blend shape 0 squeezes it,
// and a paint blob whose blend shape 0 empties it (three copies stack inside the tube).
// Model space: y up, the tip at y = kTipY, units as the level (the picture is 4 wide).
class DropperBuilder {
public:
    static constexpr float kTipY = 0.04f;
    // Local heights of the three blob slots inside the tube, slot 0 (next to the tip) first.
    static constexpr float kSlotY[3] = {0.44f, 0.68f, 0.92f};
    // Where the bulb sits on the tube's collar.
    static constexpr float kRubberSeatY = kTipY + 1.17f;

    static contentkit::MeshData glass();
    static contentkit::MeshData rubber();
    static contentkit::MeshData blob();
    // A flat ring on the table under the pipette (where the paint will land).
    static contentkit::MeshData ring(float inner, float outer);
};

} // namespace artgen
