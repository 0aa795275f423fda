#pragma once
#include <cstdint>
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
    // Changes whenever the picture does (revisions from nextRevision(), so they only grow); 0
    // for a source that cannot tell, which makes every frame that shows it a full repaint.
    virtual uint64_t contentRevision() const { return 0; }
};

} // namespace plat
