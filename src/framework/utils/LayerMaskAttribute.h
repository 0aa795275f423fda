#pragma once

namespace pipette {

// Editor marker for an int field that holds a layer mask; no run-time behaviour.
struct LayerMaskAttribute {};

} // namespace pipette
