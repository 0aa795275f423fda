#pragma once
#include "platform/runtime/Reflection.h"

namespace plat {

// `count` particles at once, `time` seconds into each cycle of the emitter. Content:
// {"time": 0, "count": 30}.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

template <> struct FieldCodec<ParticleBurst> {
    static Json save(const ParticleBurst& b);
    static void load(ParticleBurst& b, const Json& j, FieldContext& ctx);
};

} // namespace plat
