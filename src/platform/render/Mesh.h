#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/render/Bounds.h"
#include "platform/render/Revision.h"

namespace plat {

class Resources;
class GpuMesh;

struct BlendShape {
    std::string name;
    std::vector<glm::vec3> deltaVertices; // one per vertex
    std::vector<glm::vec3> deltaNormals;  // one per vertex, or empty
};

// Triangles with per-vertex normals, uvs and tangents, and blend shapes. Front faces wind
// clockwise seen from the side they face (the world is left-handed: x right, y up, z forward),
// which is what recalculateNormals() follows. Content: "*.mesh.json"
//   {"vertices": [x,y,z,...], "normals": [...], "uvs": [u,v,...], "indices": [...],
//    "blendShapes": [{"name": "...", "vertices": [dx,dy,dz,...], "normals": [...]}]}
// Missing normals are recalculated; bounds always are.
class Mesh {
public:
    explicit Mesh(std::string name = {});
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    static std::vector<std::string> resourceExtensions() { return {".mesh.json"}; }
    static std::shared_ptr<Mesh> loadResource(Resources& resources, const std::string& path,
                                              const std::string& file);
    // Null with an error line when the document is not a usable mesh.
    static std::shared_ptr<Mesh> fromJson(const nlohmann::json& j, const std::string& name);

    // A unit square in the x-y plane facing -z (towards a camera looking along +z), and a unit cube.
    static std::shared_ptr<Mesh> quad();
    static std::shared_ptr<Mesh> cube();

    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }

    // Setting vertices keeps the other arrays only when they still have one entry per vertex.
    void setVertices(std::vector<glm::vec3> v);
    void setNormals(std::vector<glm::vec3> n);
    void setUVs(std::vector<glm::vec2> uv);
    void setTangents(std::vector<glm::vec4> t);
    // Three per triangle. Triangles that name a missing vertex are dropped with an error line.
    void setIndices(std::vector<uint32_t> indices);
    void setTriangles(const std::vector<int>& indices);
    void addBlendShape(BlendShape shape);
    void clearBlendShapes();

    const std::vector<glm::vec3>& vertices() const { return m_vertices; }
    const std::vector<glm::vec3>& normals() const { return m_normals; }
    const std::vector<glm::vec2>& uvs() const { return m_uvs; }
    const std::vector<glm::vec4>& tangents() const { return m_tangents; }
    const std::vector<uint32_t>& indices() const { return m_indices; }
    const std::vector<BlendShape>& blendShapes() const { return m_blendShapes; }
    int blendShapeCount() const { return static_cast<int>(m_blendShapes.size()); }
    int blendShapeIndex(const std::string& name) const; // -1 when absent
    int vertexCount() const { return static_cast<int>(m_vertices.size()); }
    int triangleCount() const { return static_cast<int>(m_indices.size() / 3); }

    const Bounds& bounds() const { return m_bounds; }
    void recalculateBounds();
    // Area-weighted face normals summed per vertex.
    void recalculateNormals();
    // From uvs; without uvs every tangent is the x axis.
    void recalculateTangents();

    // Changes on every edit, so GPU copies know when to upload again.
    uint64_t version() const { return m_version; }
    GpuMesh& gpu() const;

private:
    void changed() { m_version = nextRevision(); }
    std::string m_name;
    std::vector<glm::vec3> m_vertices;
    std::vector<glm::vec3> m_normals;
    std::vector<glm::vec2> m_uvs;
    std::vector<glm::vec4> m_tangents;
    std::vector<uint32_t> m_indices;
    std::vector<BlendShape> m_blendShapes;
    Bounds m_bounds;
    uint64_t m_version = nextRevision();
    mutable std::unique_ptr<GpuMesh> m_gpu;
};

} // namespace plat
