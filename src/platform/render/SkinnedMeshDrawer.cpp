/*
 * Bends a mesh by its blend-shape weights on the CPU and hands the result to the GPU. Collecting
 * draws calls updateMorph, which rebuilds positions, normals and box when its inputs changed and
 * stamps them with a fresh m_morphSerial. keyMesh then reports that serial and box, and draw asks
 * for an upload when the serial differs from the one uploaded last.
 */
#include "platform/render/SkinnedMeshDrawer.h"

#include "platform/base/Log.h"
#include "platform/render/RenderPass.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/SceneObject.h"

namespace plat {

PLAT_DEFINE_COMPONENT(SkinnedMeshDrawer)

void SkinnedMeshDrawer::describe(ClassBuilder<SkinnedMeshDrawer>& c) {
    c.field("mesh", &SkinnedMeshDrawer::mesh)
        .field("blendShapeWeights", &SkinnedMeshDrawer::blendShapeWeights);
}

float SkinnedMeshDrawer::getBlendShapeWeight(int index) const {
    // The list may be shorter than the mesh's shape count, since setBlendShapeWeight grows it only
    // as far as needed; a missing entry counts as weight 0.
    if (index < 0 || static_cast<size_t>(index) >= blendShapeWeights.size()) return 0.0f;
    return blendShapeWeights[static_cast<size_t>(index)];
}

void SkinnedMeshDrawer::setBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) {
        Log::error("blend shape " + std::to_string(index) + " out of range on " + object().path() + " (" +
                   std::to_string(blendShapeCount()) + " shapes)");
        return;
    }
    if (blendShapeWeights.size() <= static_cast<size_t>(index))
        blendShapeWeights.resize(static_cast<size_t>(index) + 1, 0.0f);
    blendShapeWeights[static_cast<size_t>(index)] = weight;
}

void SkinnedMeshDrawer::updateMorph() {
    Mesh* m = mesh.get();
    if (!m) return;
    // The weights are a plain field (animations and content write it directly), so compare
    // against what was applied instead of relying on the setter.
    if (m == m_appliedMesh && m->version() == m_appliedVersion && blendShapeWeights == m_appliedWeights)
        return;
    m_appliedMesh = m;
    m_appliedVersion = m->version();
    m_appliedWeights = blendShapeWeights;
    // Starts again from the mesh's own vertices, so offsets from the previous weights don't pile
    // up.
    m_positions = m->vertices();
    m_normals = m->normals();
    bool normalsMoved = false;
    for (int s = 0; s < m->blendShapeCount(); ++s) {
        // A weight of 50 gives w = 0.5, so a delta of 2 units moves the vertex by 1.
        float w = getBlendShapeWeight(s) / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& shape = m->blendShapes()[static_cast<size_t>(s)];
        for (size_t i = 0; i < m_positions.size(); ++i)
            m_positions[i] += shape.deltaVertices[i] * w;
        if (!shape.deltaNormals.empty() && m_normals.size() == m_positions.size()) {
            for (size_t i = 0; i < m_normals.size(); ++i)
                m_normals[i] += shape.deltaNormals[i] * w;
            normalsMoved = true;
        }
    }
    if (normalsMoved)
        for (glm::vec3& n : m_normals) {
            float len = glm::length(n);
            // A normal cancelled out to nearly zero stays as it is, as dividing by its length
            // would blow up.
            if (len > 1e-12f) n /= len;
        }
    glm::vec3 lo(0.0f), hi(0.0f);
    // Starting at the first vertex keeps the origin out of the box unless the mesh reaches it; an
    // empty mesh gets a zero box.
    if (!m_positions.empty()) lo = hi = m_positions[0];
    for (const glm::vec3& p : m_positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    m_morphBounds = Bounds::fromMinMax(lo, hi);
    m_morphSerial = nextRevision();
}

const std::vector<glm::vec3>& SkinnedMeshDrawer::morphedVertices() {
    updateMorph();
    return m_positions;
}

Bounds SkinnedMeshDrawer::worldBounds() const {
    if (!mesh) return {transform().position(), glm::vec3(0.0f)};
    return mesh->bounds().transformed(transform().localToWorld());
}

void SkinnedMeshDrawer::collectDraws(const RenderView& view, std::vector<DrawItem>& out) {
    if (!mesh || mesh->indices().empty()) return;
    // Morphed now rather than at the draw, so the draw's key and box hold the morph it draws.
    updateMorph();
    out.push_back(item(view, worldBounds().center));
}

const void* SkinnedMeshDrawer::keyMesh(uint64_t& revision, Bounds& world) const {
    // Null unless the stored morph belongs to the current mesh, as after a swap before updateMorph
    // has run.
    if (!mesh || m_appliedMesh != mesh.get()) return nullptr;
    revision = m_morphSerial;
    world = m_morphBounds.transformed(transform().localToWorld());
    return &m_gpu;
}

void SkinnedMeshDrawer::draw(RenderPass& pass, const DrawItem&) {
    Mesh* m = mesh.get();
    if (!m) return;
    updateMorph();
    if (!m_gpu.sync(*m, &m_positions, &m_normals, m_morphSerial != m_uploadedSerial)) return;
    // Stored only once sync has succeeded, so after a false return the next draw asks for the
    // upload again.
    m_uploadedSerial = m_morphSerial;
    pass.setModel(transform().localToWorld());
    m_gpu.bind();
    m_gpu.draw();
    pass.countDraw();
}

} // namespace plat
