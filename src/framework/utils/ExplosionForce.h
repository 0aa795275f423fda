#pragma once

namespace pipette {

// The three numbers of an explosion pushed onto physics bodies.
struct ExplosionForce {
    float explosionForce = 0.0f;
    float explosionRadius = 0.0f;
    float upwardsModifier = 0.0f;
};

} // namespace pipette
