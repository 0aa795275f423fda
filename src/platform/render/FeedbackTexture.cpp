/*
 * Keeps two equal render textures and an index to the latest one. Each update step binds the other
 * texture as target, lets the material sample the latest, draws a single quad through a RenderPass
 * and then flips the index. The pictures are cleared by initialize(), which neither the
 * constructor nor loadResource() calls, so the owner calls it before the first update. Both
 * initialize() and update() leave the screen framebuffer bound.
 */
#include "platform/render/FeedbackTexture.h"

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Material.h"
#include "platform/render/RenderPass.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderView.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlFramebuffer.h"

namespace plat {

// The quad's corners run counter-clockwise from (-1, -1), and uv (0, 0) sits on that corner, so
// each target texel reads the same place in the previous picture.
FeedbackTexture::FeedbackTexture(int width, int height, std::shared_ptr<Material> material, glm::vec4 clear)
    : m_material(std::move(material)), m_clear(clear) {
    m_pictures[0] = std::make_shared<RenderTexture>(width, height);
    m_pictures[1] = std::make_shared<RenderTexture>(width, height);
    // A quad over the whole of clip space, facing the identity view.
    m_quad.mesh.setVertices({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}});
    m_quad.mesh.setUVs({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    m_quad.mesh.setIndices({0, 1, 2, 0, 2, 3});
}

std::shared_ptr<FeedbackTexture> FeedbackTexture::loadResource(Resources& resources, const std::string& path,
                                                               const std::string& file) {
    auto text = Resources::readFile(file);
    // Parsing is told not to throw: broken text gives a discarded value and an unreadable file a
    // null one. readSize() has to turn both down first, because value() throws on anything but an
    // object.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    glm::ivec2 size(0);
    if (!RenderTexture::readSize(j, size) || !j.value("material", nlohmann::json()).is_string()) {
        Log::error("feedback texture " + path + " needs integer \"width\" and \"height\" from 1 to " +
                   std::to_string(RenderTexture::kMaxSide) + " and a \"material\"");
        return nullptr;
    }
    auto material = resources.load<Material>(j["material"].get<std::string>());
    if (!material) return nullptr;
    glm::vec4 clear(0.0f);
    if (j.contains("clear")) {
        const nlohmann::json& c = j["clear"];
        // A wrong "clear" does not fail the load. [0.5, 0.5, 0] has three entries, so it is logged
        // and the default stays; components are written only once all four are known to be
        // numbers.
        bool numbers = c.is_array() && c.size() == 4;
        for (size_t i = 0; numbers && i < 4; ++i) numbers = c[i].is_number();
        if (numbers)
            for (int i = 0; i < 4; ++i) clear[i] = c[static_cast<size_t>(i)].get<float>();
        else
            Log::error("feedback texture " + path + ": \"clear\" must be four numbers; it clears to transparent black");
    }
    return std::make_shared<FeedbackTexture>(size.x, size.y, material, clear);
}

void FeedbackTexture::initialize() {
    for (auto& p : m_pictures) p->clear(true, true, m_clear);
    GlFramebuffer::bindScreen();
    m_current = 0;
}

// Steps run one after another, each reading what the one before wrote: with count 2 from picture
// 0, the first draws 0 into 1 and the second 1 into 0.
void FeedbackTexture::update(RenderSystem& system, int count) {
    for (int i = 0; i < count; ++i) {
        // Counted before the checks below, so a skipped step still moves updateCount().
        ++m_updates;
        if (!m_material || !GlContext::alive()) continue;
        RenderTexture& source = *m_pictures[m_current];
        RenderTexture& target = *m_pictures[1 - m_current];
        if (!target.bindAsTarget()) continue;
        // Set again for each step because the source alternates. Sampling the texture being drawn
        // into is undefined in GL, so the material must hold the source and never the target.
        m_material->setTexture(m_pictures[m_current], "_PrevTex");
        m_material->setVector("_TexelSize", glm::vec4(1.0f / source.width(), 1.0f / source.height(),
                                                      static_cast<float>(source.width()),
                                                      static_cast<float>(source.height())));
        RenderView view;
        view.rightHanded = true; // already in clip space: no mirrored winding
        std::vector<DrawItem> items(1);
        items[0].owner = &m_quad;
        items[0].material = m_material.get();
        items[0].queue = m_material->queue();
        RenderPass pass(system, view);
        pass.run(items);
        system.addDrawCalls(pass.draws());
        // Flipped only after the draw, so a step whose target could not be bound leaves the latest
        // picture current.
        m_current = 1 - m_current;
    }
    GlFramebuffer::bindScreen();
}

void FeedbackTexture::Quad::draw(RenderPass& pass, const DrawItem&) {
    // The first draw uploads the quad; later ones find it unchanged.
    if (!mesh.gpu().sync(mesh)) return;
    pass.setModel(glm::mat4(1.0f));
    mesh.gpu().bind();
    mesh.gpu().draw();
    pass.countDraw();
}

} // namespace plat
