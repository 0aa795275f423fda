#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/gl/GlBuffer.h"
#include "platform/render/gl/GlVertexArray.h"

namespace plat {

class Mesh;

// The GPU copy of a mesh: one interleaved vertex buffer (position, normal, uv, tangent) and the
// indices, in a vertex array. Uploads again when the mesh changed or the context is new.
class GpuMesh {
public:
    // False when there is nothing to draw. `positions`/`normals` replace the mesh's own (CPU
    // blend-shape morphs) and then `force` uploads even if the mesh itself did not change.
    bool sync(const Mesh& mesh, const std::vector<glm::vec3>* positions = nullptr,
              const std::vector<glm::vec3>* normals = nullptr, bool force = false);
    GlVertexArray& vertexArray() { return m_vao; }
    void bind() { m_vao.bind(); }
    void draw() const;
    void drawInstanced(int instances) const;
    int indexCount() const { return m_indexCount; }

private:
    GlVertexArray m_vao;
    GlBuffer m_vertices{GlBuffer::Kind::Vertices};
    GlBuffer m_indices{GlBuffer::Kind::Indices};
    const Mesh* m_source = nullptr; // versions only order edits of one mesh
    uint64_t m_version = 0;
    int m_indexCount = 0;
    std::vector<float> m_scratch;
};

} // namespace plat
