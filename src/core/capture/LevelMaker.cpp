/*
 * Describes the level maker's settings as named fields and gives 8-bit colours, the type of
 * emptyColor, their JSON form of four integers.
 */
#include "core/capture/LevelMaker.h"

#include "platform/runtime/ClassBuilder.h"

namespace plat {

Json FieldCodec<glm::u8vec4>::save(const glm::u8vec4& v) { return Json::array({v.r, v.g, v.b, v.a}); }

// Channels are checked in a first pass and written in a second, so a refused value leaves v as it
// was. For example, [10, 20, 300, 255] fails at the third channel and not even the 10 is stored.
void FieldCodec<glm::u8vec4>::load(glm::u8vec4& v, const Json& j, FieldContext& ctx) {
    if (!j.is_array() || j.size() != 4) {
        ctx.error("expected four channels 0-255");
        return;
    }
    for (int i = 0; i < 4; ++i) {
        // The type test comes first, so get<int>() is not tried on a string or null.
        if (!j[i].is_number_integer() || j[i].get<int>() < 0 || j[i].get<int>() > 255) {
            ctx.error("expected four channels 0-255");
            return;
        }
    }
    for (int i = 0; i < 4; ++i) v[i] = static_cast<uint8_t>(j[i].get<int>());
}

} // namespace plat

namespace pipette {

PLAT_DEFINE_COMPONENT(LevelMaker)

void LevelMaker::describe(plat::ClassBuilder<LevelMaker>& c) {
    c.field("texture", &LevelMaker::texture)
        .field("borderHeight", &LevelMaker::borderHeight)
        .field("borderWidth", &LevelMaker::borderWidth)
        .field("regionDiscardThreshold", &LevelMaker::regionDiscardThreshold)
        .field("zSize", &LevelMaker::zSize)
        .field("outlineMaterial", &LevelMaker::outlineMaterial)
        .field("floorMaterial", &LevelMaker::floorMaterial)
        .field("emptyColor", &LevelMaker::emptyColor);
}

} // namespace pipette
