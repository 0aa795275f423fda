/*
 * Interleaves a mesh's separate attribute arrays into one vertex buffer and draws it with an index
 * buffer. sync() has to succeed before bind() and a draw call; it remembers the mesh's address and
 * version, so an unchanged mesh costs no upload.
 */
#include "platform/render/GpuMesh.h"

#include "platform/render/Mesh.h"

namespace plat {
namespace {
constexpr size_t kFloats = 12; // position 3, normal 3, uv 2, tangent 4
}

// Returns false for a mesh without indices, which callers take as nothing to draw. The replacement
// arrays are not part of the comparison, so new values in them need force to be uploaded.
bool GpuMesh::sync(const Mesh& mesh, const std::vector<glm::vec3>* positions,
                   const std::vector<glm::vec3>* normals, bool force) {
    if (mesh.indices().empty()) return false;
    bool fresh = m_vao.valid() && m_vertices.valid() && m_indices.valid();
    bool same = m_source == &mesh && m_version == mesh.version();
    if (fresh && same && !force) return true;
    const std::vector<glm::vec3>& pos = positions ? *positions : mesh.vertices();
    const std::vector<glm::vec3>& nrm = normals ? *normals : mesh.normals();
    // The mesh sets the vertex count, so a replacement positions array must be at least that long;
    // shorter normals, uvs or tangents are filled with defaults.
    size_t n = mesh.vertices().size();
    bool dynamic = positions != nullptr;
    m_scratch.resize(n * kFloats);
    for (size_t i = 0; i < n; ++i) {
        float* f = &m_scratch[i * kFloats];
        glm::vec3 p = pos[i];
        glm::vec3 nn = i < nrm.size() ? nrm[i] : glm::vec3(0.0f, 1.0f, 0.0f);
        glm::vec2 uv = i < mesh.uvs().size() ? mesh.uvs()[i] : glm::vec2(0.0f);
        glm::vec4 t = i < mesh.tangents().size() ? mesh.tangents()[i] : glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
        f[0] = p.x, f[1] = p.y, f[2] = p.z;
        f[3] = nn.x, f[4] = nn.y, f[5] = nn.z;
        f[6] = uv.x, f[7] = uv.y;
        f[8] = t.x, f[9] = t.y, f[10] = t.z, f[11] = t.w;
    }
    m_vao.bind();
    m_vertices.upload(m_scratch.data(), m_scratch.size() * sizeof(float), dynamic);
    // Forcing new positions for the same mesh and version leaves the index buffer alone, since the
    // triangles are the same.
    bool indicesStale = !fresh || !same;
    if (indicesStale) m_indices.upload(mesh.indices().data(), mesh.indices().size() * sizeof(uint32_t));
    constexpr size_t stride = kFloats * sizeof(float);
    // Offsets count the floats before each attribute: 0, 3, 6 and 8 of 12, so uv starts at byte 24
    // of a 48 byte vertex.
    m_vao.attribute(m_vertices, SlotPosition, 3, stride, 0);
    m_vao.attribute(m_vertices, SlotNormal, 3, stride, 3 * sizeof(float));
    m_vao.attribute(m_vertices, SlotUv, 2, stride, 6 * sizeof(float));
    m_vao.attribute(m_vertices, SlotTangent, 4, stride, 8 * sizeof(float));
    m_vao.indices(m_indices);
    m_indexCount = static_cast<int>(mesh.indices().size());
    m_source = &mesh;
    m_version = mesh.version();
    return true;
}

void GpuMesh::draw() const {
    m_vao.drawTriangles(m_indexCount);
}

void GpuMesh::drawInstanced(int instances) const {
    m_vao.drawTrianglesInstanced(m_indexCount, instances);
}

} // namespace plat
