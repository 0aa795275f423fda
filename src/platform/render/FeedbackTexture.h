#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/TextureSource.h"

namespace plat {

class Material;
class RenderSystem;
class Resources;

// A picture that a shader draws from its own previous picture, one step per update (ripples,
// rain on a window): two render textures take turns, the material samples the last picture as
// "_PrevTex" (with "_TexelSize" = (1 / width, 1 / height, width, height)) and covers the other
// one with a full-texture quad. Materials that sample it see the latest picture. Content:
// "*.fbt.json" {"width": 256, "height": 256, "material": "Materials/Rain", "clear": [0.5, 0.5, 0, 1]}.
// Without a GL context updates are counted but draw nothing.
class FeedbackTexture : public TextureSource {
public:
    FeedbackTexture(int width, int height, std::shared_ptr<Material> material, glm::vec4 clear);

    static std::vector<std::string> resourceExtensions() { return {".fbt.json"}; }
    static std::shared_ptr<FeedbackTexture> loadResource(Resources& resources, const std::string& path,
                                                         const std::string& file);

    // Both pictures back to the clear colour.
    void initialize();
    void update(RenderSystem& system, int count = 1);
    int updateCount() const { return m_updates; }

    RenderTexture& current() { return *m_pictures[m_current]; }
    Material* material() const { return m_material.get(); }
    glm::ivec2 size() const override { return m_pictures[0]->size(); }
    GlTexture* gpuTexture() override { return current().gpuTexture(); }

private:
    struct Quad : Drawable {
        Mesh mesh{"FeedbackQuad"};
        int drawLayer() const override { return 0; }
        void collectDraws(const RenderView&, std::vector<DrawItem>&) override {}
        void draw(RenderPass& pass, const DrawItem& item) override;
    };
    std::shared_ptr<RenderTexture> m_pictures[2];
    std::shared_ptr<Material> m_material;
    glm::vec4 m_clear;
    int m_current = 0;
    int m_updates = 0;
    Quad m_quad;
};

} // namespace plat
