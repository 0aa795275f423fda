#pragma once
#include "platform/runtime/FieldCodec.h"

namespace plat {

// `count` particles at once, `time` seconds into each cycle of the emitter. Content:
// {"time": 0, "count": 30}.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

template <> struct FieldCodec<ParticleBurst> {
    static Json save(const ParticleBurst& b) { return {{"time", b.time}, {"count", b.count}}; }
    static void load(ParticleBurst& b, const Json& j, FieldContext& ctx) {
        if (!j.is_object() || !j.value("count", Json()).is_number_integer()) {
            ctx.error("expected a burst {\"time\": seconds, \"count\": n}");
            return;
        }
        b.count = j["count"].get<int>();
        b.time = j.value("time", Json()).is_number() ? j["time"].get<float>() : 0.0f;
    }
};

} // namespace plat
