#pragma once
#include <glm/glm.hpp>

#include "platform/render/Asset.h"
#include "platform/render/Ray.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/RenderView.h"
#include "platform/runtime/Component.h"

namespace plat {

template <class T> class ClassBuilder;

enum class ClearFlags { Color = 0, Depth = 1, Nothing = 2 };

// A perspective camera at its object's world pose, looking along the object's forward (+z).
// Enabled cameras render every frame; render() renders once now, enabled or not (captures).
// Screen points are pixels of the camera's target (its texture, else the game's screen), origin
// at the bottom-left, with z the distance in front of the camera in world units.
class Camera : public Component {
    PLAT_COMPONENT(Camera, Component)
public:
    static void describe(ClassBuilder<Camera>& c);

    float fieldOfView = 60.0f; // vertical, degrees
    // On a target narrower than this aspect (width / height), the vertical angle opens up so the
    // camera sees as far to the sides as it would at this aspect: what fits the width of a 9:16
    // screen fits a taller phone too. 0 keeps the vertical angle whatever the shape.
    float fitWidthAspect = 0.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    ClearFlags clearFlags = ClearFlags::Color;
    glm::vec4 clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    int cullingMask = -1;
    float depth = 0.0f; // order among cameras
    Asset<RenderTexture> targetTexture;

    // The render system's main camera (see RenderSystem::mainCamera).
    static Camera* main();

    void render();
    RenderTexture* target() const { return targetTexture.get(); }
    void setTargetTexture(std::shared_ptr<RenderTexture> texture) {
        targetTexture = Asset<RenderTexture>(std::move(texture));
    }

    glm::ivec2 pixelSize() const;
    float aspect() const;
    // The vertical angle used for the current target, degrees (see fitWidthAspect).
    float verticalFieldOfView() const;
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;
    RenderView renderView() const;

    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
    // From the near plane through the screen point.
    Ray screenPointToRay(const glm::vec2& screen) const;

    void onEnable() override;
    void onDisable() override;
};

} // namespace plat
