#pragma once
#include "platform/runtime/FieldCodec.h"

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
    static Json save(const ParticleRange& r) {
        return r.min == r.max ? Json(r.min) : Json::array({r.min, r.max});
    }
    static void load(ParticleRange& r, const Json& j, FieldContext& ctx) {
        if (j.is_number())
            r = ParticleRange(j.get<float>());
        else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
            r = ParticleRange(j[0].get<float>(), j[1].get<float>());
        else
            ctx.error("expected a number or [min, max]");
    }
};

} // namespace plat
