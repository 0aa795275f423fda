#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace plat {

class Resources;
class TextureSource;

// A picture for images and sprite drawers: a texture and the part of it to show (uv rectangle
// u0, v0, u1, v1, v up). Loading a sprite by path shows the whole image at that path; a path
// naming a render texture ("*.rt.json") shows that texture live, the same one cameras that
// name the path render into.
class Sprite {
public:
    static constexpr float kPixelsPerUnit = 100.0f; // world size of a sprite drawn in the scene

    explicit Sprite(std::shared_ptr<TextureSource> texture, glm::vec4 uvRect = {0.0f, 0.0f, 1.0f, 1.0f});

    static std::vector<std::string> resourceExtensions() { return {".png", ".jpg", ".rt.json"}; }
    static std::shared_ptr<Sprite> loadResource(Resources& resources, const std::string& path,
                                                const std::string& file);

    TextureSource* texture() const { return m_texture.get(); }
    const std::shared_ptr<TextureSource>& sharedTexture() const { return m_texture; }
    glm::vec4 uvRect() const { return m_uvRect; }
    glm::vec2 pixelSize() const; // of the shown part

private:
    std::shared_ptr<TextureSource> m_texture;
    glm::vec4 m_uvRect;
};

} // namespace plat
