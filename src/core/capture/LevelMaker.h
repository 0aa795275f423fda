#pragma once
#include <glm/glm.hpp>

#include "platform/render/Asset.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Component.h"

namespace plat {
template <class T>
class ClassBuilder;
}

namespace pipette {

// The settings the level maker wrote into a level template. Nothing reads them at run time;
// they travel with the level so a template says how it was made.
class LevelMaker : public plat::Component {
    PLAT_COMPONENT(LevelMaker, plat::Component)
public:
    plat::Asset<plat::Texture> texture;
    float borderHeight = 0.0f;
    float borderWidth = 0.0f;
    float regionDiscardThreshold = 0.0f;
    float zSize = 0.0f;
    plat::Asset<plat::Material> outlineMaterial;
    plat::Asset<plat::Material> floorMaterial;
    glm::u8vec4 emptyColor{0, 0, 0, 0};

    static void describe(plat::ClassBuilder<LevelMaker>& c);
};

} // namespace pipette

namespace plat {

// 8-bit colours are written as four integers 0-255.
template <>
struct FieldCodec<glm::u8vec4> {
    static Json save(const glm::u8vec4& v);
    static void load(glm::u8vec4& v, const Json& j, FieldContext& ctx);
};

} // namespace plat
