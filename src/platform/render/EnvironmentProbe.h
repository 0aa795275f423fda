#pragma once
#include <glm/glm.hpp>

#include "platform/render/gl/GlFramebuffer.h"
#include "platform/render/gl/GlTexture.h"
#include "platform/runtime/Component.h"

namespace plat {

template <class T> class ClassBuilder;

// Photographs the surroundings from its object's position into a small cube picture when asked
// (renderProbe(), e.g. once per level), which then lights reflective materials: the Lit shader
// mixes in the reflection by the material float "_Reflectivity". Until it has rendered, and
// while it is disabled, materials see a mid-grey surrounding.
class EnvironmentProbe : public Component {
    PLAT_COMPONENT(EnvironmentProbe, Component)
public:
    static void describe(ClassBuilder<EnvironmentProbe>& c);

    int resolution = 64;
    int cullingMask = -1;
    float nearClip = 0.1f;
    float farClip = 100.0f;
    glm::vec4 clearColor{0.5f, 0.5f, 0.5f, 1.0f};

    void renderProbe();
    bool hasRendered() const { return m_cube.valid(); }
    // The cube picture in the current context; null before the first render.
    GlTexture* cubeTexture() { return m_cube.valid() ? &m_cube : nullptr; }

    void onDisable() override;

private:
    GlTexture m_cube;
    GlFramebuffer m_framebuffer;
};

} // namespace plat
