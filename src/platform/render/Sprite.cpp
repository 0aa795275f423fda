#include "platform/render/Sprite.h"

#include "platform/content/Resources.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

namespace plat {

Sprite::Sprite(std::shared_ptr<TextureSource> texture, glm::vec4 uvRect)
    : m_texture(std::move(texture)), m_uvRect(uvRect) {}

std::shared_ptr<Sprite> Sprite::loadResource(Resources& resources, const std::string& path,
                                             const std::string& file) {
    // The texture is its own resource, so a sprite and a material naming one file share its pixels.
    std::shared_ptr<TextureSource> tex;
    if (file.size() > 8 && file.compare(file.size() - 8, 8, ".rt.json") == 0)
        tex = resources.load<RenderTexture>(path);
    else
        tex = resources.load<Texture>(path);
    if (!tex) return nullptr;
    return std::make_shared<Sprite>(tex);
}

glm::vec2 Sprite::pixelSize() const {
    if (!m_texture) return glm::vec2(0.0f);
    glm::vec2 s(m_texture->size());
    return {s.x * (m_uvRect.z - m_uvRect.x), s.y * (m_uvRect.w - m_uvRect.y)};
}

} // namespace plat
