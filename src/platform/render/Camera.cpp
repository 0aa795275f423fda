/*
 * Turns a camera's pose and lens settings into the matrices and RenderView that drawing needs, and
 * maps between screen pixels and world points. The target's pixel size gives the aspect, the
 * aspect may widen the vertical angle, and that angle shapes the projection and both screen
 * mappings. Nothing is cached here, so a changed field, pose or target counts from the next call.
 */
#include "platform/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/RenderSystem.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"

namespace plat {

PLAT_DEFINE_COMPONENT(Camera)

void Camera::describe(ClassBuilder<Camera>& c) {
    c.field("fieldOfView", &Camera::fieldOfView)
        .field("nearClip", &Camera::nearClip)
        .field("fitWidthAspect", &Camera::fitWidthAspect)
        .field("farClip", &Camera::farClip)
        .field("clearFlags", &Camera::clearFlags)
        .field("clearColor", &Camera::clearColor)
        .field("cullingMask", &Camera::cullingMask)
        .field("depth", &Camera::depth)
        .field("targetTexture", &Camera::targetTexture)
        .method("Render", &Camera::render);
}

Camera* Camera::main() {
    // Null without a current engine or a RenderSystem in it, so callers must check.
    if (!Engine::hasCurrent()) return nullptr;
    RenderSystem* rs = Engine::current().findService<RenderSystem>();
    return rs ? rs->mainCamera() : nullptr;
}

void Camera::onEnable() {
    engine().service<RenderSystem>().add(this);
}
void Camera::onDisable() {
    engine().service<RenderSystem>().remove(this);
}

void Camera::render() {
    if (isDestroyed()) return;
    engine().service<RenderSystem>().renderCamera(*this);
}

glm::ivec2 Camera::pixelSize() const {
    if (RenderTexture* t = target()) return t->size();
    return engine().service<RenderSystem>().screenSize();
}

float Camera::aspect() const {
    glm::vec2 s(pixelSize());
    // A target of zero height counts as square, which avoids a division by zero.
    return s.y > 0.0f ? s.x / s.y : 1.0f;
}

float Camera::verticalFieldOfView() const {
    float fov = glm::clamp(fieldOfView, 1.0f, 179.0f);
    float a = aspect();
    if (fitWidthAspect <= 0.0f || a >= fitWidthAspect) return fov;
    // The visible width follows the tangent of the half angle, so the tangent is scaled, not the
    // angle. At 60 degrees, fitWidthAspect 0.5625 and aspect 0.45, the tangent 0.577 grows by 1.25
    // to 0.722, which gives about 71.6 degrees.
    float half = std::atan(std::tan(glm::radians(fov) * 0.5f) * fitWidthAspect / a);
    return glm::clamp(glm::degrees(half * 2.0f), 1.0f, 179.0f);
}

glm::mat4 Camera::viewMatrix() const {
    // Unscaled world pose; the z flip takes our +z-forward frame to GL's -z-forward eye space.
    glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
    // Near is kept above zero and far beyond near, as equal planes would make the projection
    // divide by zero.
    float n = nearClip > 1e-4f ? nearClip : 1e-4f;
    float f = farClip > n + 1e-3f ? farClip : n + 1e-3f;
    return glm::perspective(glm::radians(verticalFieldOfView()), aspect(), n, f);
}

RenderView Camera::renderView() const {
    RenderView v;
    v.view = viewMatrix();
    v.projection = projectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.position = transform().position();
    v.right = transform().right();
    v.up = transform().up();
    v.forward = transform().forward();
    v.cullingMask = cullingMask;
    return v;
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    glm::vec4 clip = projectionMatrix() * viewMatrix() * glm::vec4(world, 1.0f);
    glm::vec2 size(pixelSize());
    float distance = glm::dot(world - transform().position(), transform().forward());
    // A point in the camera's own plane has no projection, so it gets the middle of the screen.
    if (std::abs(clip.w) < 1e-12f) return {size * 0.5f, distance};
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // On a 400 x 800 target, ndc (0.5, -0.5) becomes pixel (300, 200). Behind the camera w is
    // negative and the point comes out mirrored, so callers need to look at the sign of z.
    return {(ndc * 0.5f + 0.5f) * size, distance};
}

glm::vec3 Camera::screenToWorldPoint(const glm::vec3& screen) const {
    glm::vec2 size(pixelSize());
    glm::vec2 ndc = glm::vec2(screen) / glm::max(size, glm::vec2(1.0f)) * 2.0f - 1.0f;
    // At distance z the view reaches z * t up and z * t * aspect sideways. The angle is the
    // widened one that the projection uses, so this undoes worldToScreenPoint.
    float t = std::tan(glm::radians(verticalFieldOfView()) * 0.5f);
    float z = screen.z;
    return transform().position() + transform().right() * (ndc.x * z * t * aspect()) +
           transform().up() * (ndc.y * z * t) + transform().forward() * z;
}

Ray Camera::screenPointToRay(const glm::vec2& screen) const {
    float n = nearClip > 1e-4f ? nearClip : 1e-4f;
    // Both points lie on the line from the camera through the pixel, so their difference is the
    // ray's direction.
    glm::vec3 onNear = screenToWorldPoint({screen, n});
    glm::vec3 onFar = screenToWorldPoint({screen, n * 2.0f});
    return {onNear, glm::normalize(onFar - onNear)};
}

} // namespace plat
