/*
 * Draws the scene around this component six times, once for each face of a square cube texture,
 * and then registers the component with the RenderSystem as the current environment. The
 * registration is withdrawn before a new render and when the component is disabled. Rendering is
 * on demand: renderProbe() is called from code or through the method name "RenderProbe" set up in
 * describe().
 */
#include "platform/render/EnvironmentProbe.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/RenderSystem.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace plat {

PLAT_DEFINE_COMPONENT(EnvironmentProbe)

void EnvironmentProbe::describe(ClassBuilder<EnvironmentProbe>& c) {
    c.field("resolution", &EnvironmentProbe::resolution)
        .field("cullingMask", &EnvironmentProbe::cullingMask)
        .field("nearClip", &EnvironmentProbe::nearClip)
        .field("farClip", &EnvironmentProbe::farClip)
        .field("clearColor", &EnvironmentProbe::clearColor)
        .method("RenderProbe", &EnvironmentProbe::renderProbe);
}

// Only the registration goes; the cube keeps its picture, so hasRendered() stays true. Enabling
// does not register it again, renderProbe() does.
void EnvironmentProbe::onDisable() {
    engine().service<RenderSystem>().clearEnvironment(this);
}

void EnvironmentProbe::renderProbe() {
    RenderSystem& rs = engine().service<RenderSystem>();
    if (!rs.hasGpu() || !isActiveAndEnabled()) return;
    int size = std::clamp(resolution, 4, 1024);
    rs.clearEnvironment(this); // never sample the cube being drawn into
    // The cube is made again only when the clamped size changes: resolutions 2000 and 1500 both
    // give 1024, so the second render reuses it.
    if (!m_cube.valid() || m_cube.width() != size) m_cube.createCube(size);
    // GL's cube faces in order +x, -x, +y, -y, +z, -z, each seen with the up vector GL's
    // sampling expects; the views are built in GL's own frame.
    static const glm::vec3 dirs[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    static const glm::vec3 ups[6] = {{0, -1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}, {0, -1, 0}, {0, -1, 0}};
    glm::vec3 p = transform().position();
    // Square 90 degree views meet edge to edge, so six of them cover every direction once. The
    // limits keep near above zero and far beyond near: near 5 with far 1 gives far 5.01.
    glm::mat4 proj = glm::perspective(glm::radians(90.0f), 1.0f, std::max(nearClip, 1e-3f),
                                      std::max(farClip, nearClip + 1e-2f));
    for (int face = 0; face < 6; ++face) {
        if (!m_framebuffer.attach(m_cube, face)) break;
        GlFramebuffer::unclip();
        GlFramebuffer::clear(true, clearColor, true);
        RenderView v;
        v.view = glm::lookAt(p, p + dirs[face], ups[face]);
        v.projection = proj;
        v.viewProjection = proj * v.view;
        v.position = p;
        v.forward = dirs[face];
        v.up = ups[face];
        // For +x this is (1, 0, 0) x (0, -1, 0) = (0, 0, -1), so the picture's right side looks
        // towards -z.
        v.right = glm::cross(dirs[face], ups[face]); // GL's frame is right-handed
        v.cullingMask = cullingMask;
        v.rightHanded = true;
        rs.renderView(v);
    }
    GlFramebuffer::bindScreen();
    rs.setEnvironment(this);
}

} // namespace plat
