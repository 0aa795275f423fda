#pragma once
#include <glm/glm.hpp>

namespace plat {

class GlTexture;

// Anything a material can sample: an image texture or a render texture.
class TextureSource {
public:
    virtual ~TextureSource() = default;
    virtual glm::ivec2 size() const = 0;
    // The GL texture, made or uploaded on demand; null without a GL context.
    virtual GlTexture* gpuTexture() = 0;
};

} // namespace plat
