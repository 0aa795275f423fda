#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/TextureSource.h"
#include "platform/render/gl/GlTexture.h"

namespace plat {

class Resources;

// An image sampled by materials and sprites. The pixels stay in memory so the GPU copy can be
// made again in a new context.
class Texture : public TextureSource {
public:
    explicit Texture(Image image, bool smooth = true, bool repeat = false);

    static std::vector<std::string> resourceExtensions() { return {".png", ".jpg"}; }
    static std::shared_ptr<Texture> loadResource(Resources& resources, const std::string& path,
                                                 const std::string& file);

    const Image& image() const { return m_image; }
    glm::ivec2 size() const override { return {m_image.width(), m_image.height()}; }
    GlTexture* gpuTexture() override;
    uint64_t contentRevision() const override { return 1; } // the image never changes

private:
    Image m_image;
    bool m_smooth;
    bool m_repeat;
    GlTexture m_gl;
};

} // namespace plat
