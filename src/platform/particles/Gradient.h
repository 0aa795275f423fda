#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/runtime/Reflection.h"

namespace plat {

// A colour over a 0..1 time: colour keys give rgb (each key carries four channels, of which the
// alpha is kept but not used), alpha keys give the alpha. Between keys the values blend
// linearly; before the first and after the last key they hold. No colour keys: white; no alpha
// keys: opaque. Content:
//   {"colorKeys": [{"color": [r,g,b,a], "time": 0}, ...], "alphaKeys": [{"alpha": 1, "time": 0}, ...]}
struct Gradient {
    struct ColorKey {
        glm::vec4 color{1.0f};
        float time = 0.0f;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
    };
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;

    glm::vec4 evaluate(float t) const;
    bool operator==(const Gradient& o) const;
};

template <> struct FieldCodec<Gradient> {
    static Json save(const Gradient& g);
    static void load(Gradient& g, const Json& j, FieldContext& ctx);
};

} // namespace plat
