#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/Revision.h"
#include "platform/render/TextureSource.h"
#include "platform/render/gl/GlFramebuffer.h"
#include "platform/render/gl/GlTexture.h"

namespace plat {

class Resources;

// A texture that cameras render into, with its own depth buffer. Content: "*.rt.json"
// {"width": 512, "height": 512}. Without a GL context every operation is a quiet no-op and
// reading back gives an empty image.
class RenderTexture : public TextureSource {
public:
    RenderTexture(int width, int height);

    // The longest side a texture file may ask for: well above any picture the game renders into,
    // and small enough that a typo in a file cannot reserve gigabytes of pixels.
    static constexpr int kMaxSide = 4096;

    static std::vector<std::string> resourceExtensions() { return {".rt.json"}; }
    // The "width" and "height" members of a texture file: integers from 1 to kMaxSide. False
    // otherwise (the caller logs it).
    static bool readSize(const nlohmann::json& j, glm::ivec2& size);
    static std::shared_ptr<RenderTexture> loadResource(Resources& resources, const std::string& path,
                                                       const std::string& file);

    int width() const { return m_width; }
    int height() const { return m_height; }
    glm::ivec2 size() const override { return {m_width, m_height}; }
    GlTexture* gpuTexture() override;
    // Moves on whenever it is bound to be drawn into, cleared or copied into: any of them may
    // change the picture. Unknown until the texture is made, which binds a target of its own.
    uint64_t contentRevision() const override { return m_color.valid() ? m_revision : 0; }

    // Binds it as the target of the next draws with the viewport over all of it; false without GL.
    bool bindAsTarget();
    // These three leave the bound target as they found it.
    void clear(bool depth, bool color, const glm::vec4& clearColor);
    // Draws this picture into `target`, scaled to its size.
    bool copyTo(RenderTexture& target);
    Image readPixels();

private:
    bool ensure();
    void clearBound(bool depth, bool color, const glm::vec4& clearColor);
    int m_width;
    int m_height;
    GlTexture m_color;
    GlFramebuffer m_framebuffer;
    uint64_t m_revision = nextRevision();
};

} // namespace plat
