#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include "contentkit/JsonWriter.h"

namespace contentkit {

// A triangle mesh as the engine's "*.mesh.json" files hold it. Builders add faces with the
// normal they mean; the winding is fixed here so every generated face is front-facing
// (counter-clockwise seen from the side its normal points to).
class MeshData {
public:
    struct BlendShape {
        std::string name;
        std::vector<glm::vec3> vertexDeltas;
        std::vector<glm::vec3> normalDeltas;
    };

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<int> indices;
    std::vector<BlendShape> blendShapes;

    int addVertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv = glm::vec2(0.0f));
    // A triangle of existing vertices, wound so that its face normal agrees with `facing`.
    void addTriangle(int a, int b, int c, glm::vec3 facing);
    // A flat quad (a b c d around its rim) with its own four vertices and normal.
    void addFlatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 facing);
    void append(const MeshData& other);
    size_t vertexCount() const { return positions.size(); }
    size_t triangleCount() const { return indices.size() / 3; }

    // {"vertices","normals","uvs","indices","blendShapes"} with flat number lists.
    Json toJson() const;
    // The region and outline meshes stored inside level templates: lists of 3-vectors.
    Json vertexList() const;
    Json normalList() const;
};

} // namespace contentkit
