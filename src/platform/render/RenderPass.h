#pragma once
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/RenderView.h"
#include "platform/render/gl/GlDrawState.h"

namespace plat {

class GlProgram;
class RenderSystem;
class Material;

// One view's draws into the bound target: sorts the items, binds each material's program and
// values (property block first, then material, then zero), sets each material's blend, culling
// and depth writes (unchanged state is not sent again), and counts draw calls. GL rests in its
// usual state again when the pass ends.
class RenderPass {
public:
    RenderPass(RenderSystem& system, const RenderView& view);
    ~RenderPass();

    // Sorts the items (see sort()) and draws them.
    void run(std::vector<DrawItem>& items);
    // Opaque draws front to back, transparent ones back to front, equal distances in the order given.
    static void sort(std::vector<DrawItem>& items);

    const RenderView& view() const { return m_view; }
    GlProgram* program() const { return m_program; }
    void setModel(const glm::mat4& model);
    void countDraw() { ++m_draws; }
    int draws() const { return m_draws; }

private:
    bool bind(const DrawItem& item);
    static unsigned pathsFor(const DrawItem& item); // the shader variant the draw needs
    void useProgram(GlProgram* p);
    void applyState(const Material& m);

    RenderSystem& m_system;
    RenderView m_view;
    GlProgram* m_program = nullptr;
    // Programs that have this view's uniforms; a pass is made per view, so a fixed array spares
    // it an allocation.
    std::array<GlProgram*, 16> m_prepared{};
    size_t m_preparedCount = 0;
    GlDrawState m_state;
    int m_draws = 0;
};

} // namespace plat
