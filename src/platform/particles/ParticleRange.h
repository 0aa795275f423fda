#pragma once
#include "platform/runtime/Reflection.h"

namespace plat {

// A value drawn uniformly between min and max for each particle. Content: a number (both ends)
// or [min, max].
struct ParticleRange {
    float min = 0.0f;
    float max = 0.0f;
    ParticleRange() = default;
    ParticleRange(float v) : min(v), max(v) {}
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
    float at(float t01) const { return min + (max - min) * t01; }
};

template <> struct FieldCodec<ParticleRange> {
    static Json save(const ParticleRange& r);
    static void load(ParticleRange& r, const Json& j, FieldContext& ctx);
};

} // namespace plat
