#pragma once
#include <glm/glm.hpp>

namespace plat {

// Where one render looks from: matrices in GL's clip conventions plus the camera's world frame.
struct RenderView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 viewProjection{1.0f};
    glm::vec3 position{0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    int cullingMask = -1; // bit n set: objects on layer n are drawn
    // Cameras turn the left-handed world into GL's right-handed eye space, which mirrors triangle
    // winding; views built directly in that right-handed frame (cube faces, clip-space quads)
    // are not mirrored.
    bool rightHanded = false;
};

} // namespace plat
