#include "platform/render/RenderPass.h"

#include <algorithm>

#include "platform/render/Material.h"
#include "platform/render/PropertyBlock.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Shader.h"
#include "platform/render/TextureSource.h"
#include "platform/render/gl/GlProgram.h"
#include "platform/render/gl/GlTexture.h"
#include "platform/runtime/Engine.h"

namespace plat {
namespace {
constexpr int kEnvironmentUnit = 7;
constexpr int kMaterialUnits = 7; // units 0..6 for material samplers
} // namespace

RenderPass::RenderPass(RenderSystem& system, const RenderView& view) : m_system(system), m_view(view) {
    // Front faces wind clockwise in our left-handed world; the camera's mirror keeps them
    // clockwise on screen, views built in GL's own frame see them counter-clockwise.
    m_state.beginDepthTested(view.rightHanded);
    if (GlTexture* env = system.environmentCube()) env->bind(kEnvironmentUnit);
}

RenderPass::~RenderPass() {
    m_state.rest();
}

void RenderPass::run(std::vector<DrawItem>& items) {
    sort(items);
    for (const DrawItem& item : items)
        if (bind(item)) item.owner->draw(*this, item);
}

void RenderPass::sort(std::vector<DrawItem>& items) {
    // Opaque draws go front to back, so the depth test spares the shading of what lies behind;
    // transparent ones back to front. Equal distances keep registration order (deterministic
    // pictures). A view holds tens of draws, so a stable insertion sort is cheap, and unlike the
    // standard stable sort it takes no buffer from the heap.
    auto before = [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.queue >= Material::kTransparentQueue) return a.distance > b.distance;
        return a.distance < b.distance;
    };
    for (size_t i = 1; i < items.size(); ++i) {
        DrawItem item = items[i];
        size_t j = i;
        for (; j > 0 && before(item, items[j - 1]); --j) items[j] = items[j - 1];
        items[j] = item;
    }
}

void RenderPass::useProgram(GlProgram* p) {
    if (p == m_program) return;
    p->use();
    m_program = p;
    GlProgram** prepared = m_prepared.data() + m_preparedCount;
    if (std::find(m_prepared.data(), prepared, p) != prepared) return;
    // A view with more programs than there are places sends the view's uniforms again for the
    // ones that did not fit: only slower.
    if (m_preparedCount < m_prepared.size()) m_prepared[m_preparedCount++] = p;
    RenderSystem::Lighting light = m_system.lighting();
    p->set("u_viewProj", m_view.viewProjection);
    p->set("u_view", m_view.view);
    p->set("u_cameraPos", m_view.position);
    p->set("u_cameraRight", m_view.right);
    p->set("u_cameraUp", m_view.up);
    p->set("u_lightDir", light.direction);
    p->set("u_lightColor", light.color);
    p->set("u_ambient", light.ambient);
    p->set("u_time", static_cast<float>(m_system.engine().time().time()));
    p->setSampler("u_envCube", kEnvironmentUnit);
}

void RenderPass::applyState(const Material& m) {
    m_state.setBlend(m.blend());
    m_state.setCull(m.cull());
    m_state.setDepthWrite(m.depthWrite());
}

unsigned RenderPass::pathsFor(const DrawItem& item) {
    const Material& m = *item.material;
    const std::vector<std::string>& switches = m.shader()->switches();
    unsigned paths = 0;
    for (size_t i = 0; i < switches.size(); ++i) {
        TextureSource* t = m.texture(switches[i]);
        const glm::vec4* v = item.block ? item.block->find(switches[i]) : nullptr;
        if (!v) v = m.values().find(switches[i]);
        if ((t && t->gpuTexture()) || (v && *v != glm::vec4(0.0f))) paths |= 1u << i;
    }
    return paths;
}

bool RenderPass::bind(const DrawItem& item) {
    const Material* m = item.material;
    if (!m || !m->shader()) return false;
    unsigned paths = pathsFor(item);
    GlProgram* p = m->shader()->program(paths);
    if (!p) return false;
    useProgram(p);
    applyState(*m);
    int unit = 0;
    for (const Shader::MaterialUniform& mu : m->shader()->materialUniforms(paths)) {
        if (mu.sampler) {
            if (unit >= kMaterialUnits) continue;
            TextureSource* t = m->texture(mu.name);
            GlTexture* g = t ? t->gpuTexture() : nullptr;
            if (!g) g = m_system.whiteTexture();
            g->bind(unit);
            GlProgram::setSampler(mu.uniform, unit);
            ++unit;
            continue;
        }
        const glm::vec4* v = item.block ? item.block->find(mu.name) : nullptr;
        if (!v) v = m->values().find(mu.name);
        GlProgram::set(mu.uniform, v ? *v : (mu.name == "_Color" ? glm::vec4(1.0f) : glm::vec4(0.0f)));
    }
    return true;
}

void RenderPass::setModel(const glm::mat4& model) {
    if (!m_program) return;
    m_program->set("u_model", model);
    m_program->set("u_normalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
}

} // namespace plat
