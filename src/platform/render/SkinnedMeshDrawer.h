#pragma once
#include <vector>

#include "platform/render/Drawer.h"
#include "platform/render/GpuMesh.h"
#include "platform/render/Mesh.h"

namespace plat {

// Draws its own mesh morphed on the CPU by blend-shape weights (0 = shape off, 100 = shape fully
// on; values outside that range extrapolate). Field "mesh": a mesh path; "blendShapeWeights":
// one weight per shape. The morph is recomputed only when a weight or the mesh changed.
class SkinnedMeshDrawer : public Drawer {
    PLAT_COMPONENT(SkinnedMeshDrawer, Drawer)
public:
    static void describe(ClassBuilder<SkinnedMeshDrawer>& c);

    Asset<Mesh> mesh;
    std::vector<float> blendShapeWeights;

    Mesh* sharedMesh() const { return mesh.get(); }
    void setMesh(std::shared_ptr<Mesh> m) { mesh = Asset<Mesh>(std::move(m)); }
    int blendShapeCount() const { return mesh ? mesh->blendShapeCount() : 0; }
    float getBlendShapeWeight(int index) const;
    // Out-of-range indexes are logged and ignored.
    void setBlendShapeWeight(int index, float weight);

    // The morphed positions and normals (the mesh's own while no weight is set).
    const std::vector<glm::vec3>& morphedVertices();
    Bounds worldBounds() const override;
    void collectDraws(const RenderView& view, std::vector<DrawItem>& out) override;
    void draw(RenderPass& pass, const DrawItem& item) override;

protected:
    const void* keyMesh(uint64_t& revision, Bounds& world) const override;

private:
    void updateMorph();
    GpuMesh m_gpu;
    std::vector<glm::vec3> m_positions;
    std::vector<glm::vec3> m_normals;
    std::vector<float> m_appliedWeights;
    const Mesh* m_appliedMesh = nullptr;
    uint64_t m_appliedVersion = 0;
    Bounds m_morphBounds;                   // of m_positions, in the mesh's space
    uint64_t m_morphSerial = nextRevision(); // changes with every new morph
    uint64_t m_uploadedSerial = 0; // the morph on the GPU
};

} // namespace plat
