#pragma once
#include <glm/glm.hpp>

#include "platform/runtime/Component.h"

namespace plat {

template <class T> class ClassBuilder;

enum class LightKind { Directional = 0, Ambient = 1 };

// A directional light shining along its object's forward (+z), or an ambient term. The Lit
// shader uses the brightest directional light and the sum of the ambient ones.
class Light : public Component {
    PLAT_COMPONENT(Light, Component)
public:
    static void describe(ClassBuilder<Light>& c);

    LightKind kind = LightKind::Directional;
    glm::vec4 color{1.0f};
    float intensity = 1.0f;

    glm::vec3 radiance() const { return glm::vec3(color) * intensity; }
    void onEnable() override;
    void onDisable() override;
};

} // namespace plat
