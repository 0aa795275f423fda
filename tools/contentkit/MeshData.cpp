/*
 * Grows a triangle mesh in parallel arrays and turns it into JSON in two layouts, flat number
 * lists or lists of 3-vectors. Faces come in through addTriangle and addFlatQuad, which settle the
 * winding, and append adds another mesh's vertices and triangles. One index addresses positions,
 * normals and uvs alike, so the three must keep equal lengths, which addVertex ensures.
 */
#include "contentkit/MeshData.h"
#include "contentkit/JsonWriter.h"


namespace contentkit {
namespace {
Json flat3(const std::vector<glm::vec3>& v) {
    Json a = Json::array();
    for (const glm::vec3& p : v) {
        a.push_back(JsonWriter::round(p.x));
        a.push_back(JsonWriter::round(p.y));
        a.push_back(JsonWriter::round(p.z));
    }
    return a;
}
Json list3(const std::vector<glm::vec3>& v) {
    Json a = Json::array();
    for (const glm::vec3& p : v)
        a.push_back({JsonWriter::round(p.x), JsonWriter::round(p.y), JsonWriter::round(p.z)});
    return a;
}
} // namespace

int MeshData::addVertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<int>(positions.size()) - 1;
}

void MeshData::addTriangle(int a, int b, int c, glm::vec3 facing) {
    // The cross product points to the side from which a, b, c run counter-clockwise. If that is
    // away from facing, swapping b and c turns the triangle over. A zero-area triangle gives a dot
    // of 0 and keeps its order.
    glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    if (glm::dot(n, facing) < 0.0f) std::swap(b, c);
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
}

void MeshData::addFlatQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 facing) {
    // Crossing the diagonals uses all four corners: a unit square gives (0, 0, 2), scaled to (0,
    // 0, 1). A quad without area has no direction of its own and takes facing as it is.
    glm::vec3 n = glm::cross(c - a, d - b);
    float len = glm::length(n);
    n = len > 1e-9f ? n / len : facing;
    if (glm::dot(n, facing) < 0.0f) n = -n;
    int ia = addVertex(a, n, {0, 0}), ib = addVertex(b, n, {1, 0}), ic = addVertex(c, n, {1, 1}),
        id = addVertex(d, n, {0, 1});
    addTriangle(ia, ib, ic, n);
    addTriangle(ia, ic, id, n);
}

void MeshData::append(const MeshData& other) {
    // Taken before the inserts: with 4 vertices already here, index 0 of other becomes 4.
    int base = static_cast<int>(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    for (int i : other.indices) indices.push_back(base + i);
}

Json MeshData::toJson() const {
    Json j;
    j["vertices"] = flat3(positions);
    j["normals"] = flat3(normals);
    Json uv = Json::array();
    for (const glm::vec2& t : uvs) {
        uv.push_back(JsonWriter::round(t.x));
        uv.push_back(JsonWriter::round(t.y));
    }
    j["uvs"] = uv;
    j["indices"] = indices;
    Json shapes = Json::array();
    for (const BlendShape& s : blendShapes)
        shapes.push_back({{"name", s.name}, {"vertices", flat3(s.vertexDeltas)}, {"normals", flat3(s.normalDeltas)}});
    j["blendShapes"] = shapes;
    return j;
}

Json MeshData::vertexList() const { return list3(positions); }
Json MeshData::normalList() const { return list3(normals); }

} // namespace contentkit
