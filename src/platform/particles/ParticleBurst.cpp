/*
 * Converts a burst to and from JSON; loading insists on an integer count, otherwise it reports an
 * error and changes nothing, while a missing or non-numeric time becomes 0.
 */
#include "platform/particles/ParticleBurst.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/FieldContext.h"

namespace plat {

Json FieldCodec<ParticleBurst>::save(const ParticleBurst& b) { return {{"time", b.time}, {"count", b.count}}; }
void FieldCodec<ParticleBurst>::load(ParticleBurst& b, const Json& j, FieldContext& ctx) {
    if (!j.is_object() || !j.value("count", Json()).is_number_integer()) {
        ctx.error("expected a burst {\"time\": seconds, \"count\": n}");
        return;
    }
    b.count = j["count"].get<int>();
    b.time = j.value("time", Json()).is_number() ? j["time"].get<float>() : 0.0f;
}

} // namespace plat
