#pragma once

namespace pipette {

// Editor marker for an int field that holds a layer index (a content editor shows a layer
// picker); no run-time behaviour.
struct LayerAttribute {};

} // namespace pipette
