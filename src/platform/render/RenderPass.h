#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/RenderView.h"

namespace plat {

class GlProgram;
class RenderSystem;
class Material;

// One view's draws into the bound target: sorts the items, binds each material's program and
// values (property block first, then material, then zero), tracks GL state so that unchanged
// state is not set again, and counts draw calls.
class RenderPass {
public:
    RenderPass(RenderSystem& system, const RenderView& view);
    ~RenderPass();

    void run(std::vector<DrawItem>& items);

    const RenderView& view() const { return m_view; }
    GlProgram* program() const { return m_program; }
    void setModel(const glm::mat4& model);
    void countDraw() { ++m_draws; }
    int draws() const { return m_draws; }

private:
    bool bind(const DrawItem& item);
    void useProgram(GlProgram* p);
    void applyState(const Material& m);

    RenderSystem& m_system;
    RenderView m_view;
    GlProgram* m_program = nullptr;
    std::vector<GlProgram*> m_prepared; // programs that have this view's uniforms
    int m_blend = -1;
    int m_cull = -1;
    int m_depthWrite = -1;
    int m_draws = 0;
};

} // namespace plat
