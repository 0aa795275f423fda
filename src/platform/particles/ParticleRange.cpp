/*
 * Converts a range to and from JSON, writing equal ends as a single number and different ones as a
 * pair; loading anything else reports an error and leaves the range unchanged.
 */
#include "platform/particles/ParticleRange.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/FieldContext.h"

namespace plat {

Json FieldCodec<ParticleRange>::save(const ParticleRange& r) {
    return r.min == r.max ? Json(r.min) : Json::array({r.min, r.max});
}
void FieldCodec<ParticleRange>::load(ParticleRange& r, const Json& j, FieldContext& ctx) {
    if (j.is_number())
        r = ParticleRange(j.get<float>());
    else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
        r = ParticleRange(j[0].get<float>(), j[1].get<float>());
    else
        ctx.error("expected a number or [min, max]");
}

} // namespace plat
