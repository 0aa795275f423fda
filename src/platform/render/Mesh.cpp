/*
 * Keeps a mesh's vertex streams, triangles and blend shapes consistent, loads them from JSON and
 * builds a quad and a cube. Everything is measured against the vertex count, so setVertices()
 * comes first, then indices, normals and uvs, and recalculateTangents() last because it reads all
 * of them. The setters refuse data of the wrong length and call changed() when they accept it.
 * Derived data is not refreshed on its own, apart from the bounds, which follow setVertices().
 */
#include "platform/render/Mesh.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/render/GpuMesh.h"

namespace plat {
namespace {

template <int N, class V>
bool readVectors(const nlohmann::json& j, const char* key, std::vector<V>& out, const std::string& name) {
    // An absent key is fine and leaves `out` empty; the caller decides what stands in for it.
    if (!j.contains(key)) return true;
    const nlohmann::json& a = j[key];
    // The list is flat, not nested: six numbers make two 3-vectors, and seven are refused.
    if (!a.is_array() || a.size() % N != 0) {
        Log::error("mesh " + name + ": \"" + key + "\" is not a list of " + std::to_string(N) +
                   "-number groups");
        return false;
    }
    out.resize(a.size() / N);
    for (size_t i = 0; i < a.size(); ++i) {
        if (!a[i].is_number()) {
            Log::error("mesh " + name + ": \"" + key + "\" holds a non-number");
            return false;
        }
        // With N = 3, number 4 goes to vector 1, component 1, the y of the second vector.
        out[i / N][static_cast<int>(i % N)] = a[i].get<float>();
    }
    return true;
}

} // namespace

Mesh::Mesh(std::string name) : m_name(std::move(name)) {}
Mesh::~Mesh() = default;

// The GPU copy is created on first use, so a mesh that is never drawn does not make one.
GpuMesh& Mesh::gpu() const {
    if (!m_gpu) m_gpu = std::make_unique<GpuMesh>();
    return *m_gpu;
}

std::shared_ptr<Mesh> Mesh::loadResource(Resources& resources, const std::string& path,
                                         const std::string& file) {
    std::optional<nlohmann::json> j = resources.parseJsonFile(file);
    if (!j) {
        Log::error("mesh " + path + " cannot be read");
        return nullptr;
    }
    if (j->is_discarded()) {
        Log::error("mesh " + path + " is not valid JSON");
        return nullptr;
    }
    return fromJson(*j, path);
}

std::shared_ptr<Mesh> Mesh::fromJson(const nlohmann::json& j, const std::string& name) {
    if (!j.is_object() || !j.contains("vertices")) {
        Log::error("mesh " + name + " has no \"vertices\"");
        return nullptr;
    }
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    if (!readVectors<3>(j, "vertices", v, name) || !readVectors<3>(j, "normals", n, name) ||
        !readVectors<2>(j, "uvs", uv, name))
        return nullptr;
    std::vector<uint32_t> indices;
    if (j.contains("indices")) {
        if (!j["indices"].is_array()) {
            Log::error("mesh " + name + ": \"indices\" is not a list");
            return nullptr;
        }
        // A negative, fractional or non-numeric index becomes UINT32_MAX instead of being left
        // out. Leaving it out would shift all later indices and regroup the triangles.
        for (const nlohmann::json& i : j["indices"])
            indices.push_back(i.is_number_unsigned() ? i.get<uint32_t>()
                                                     : UINT32_MAX); // bad ones are dropped below
    }
    auto mesh = std::make_shared<Mesh>(name);
    mesh->setVertices(std::move(v));
    mesh->setIndices(std::move(indices));
    // Missing normals, or a count that does not fit, are replaced by computed ones. That needs the
    // indices, so they are set before this.
    if (n.size() == static_cast<size_t>(mesh->vertexCount()))
        mesh->setNormals(std::move(n));
    else
        mesh->recalculateNormals();
    if (!uv.empty()) mesh->setUVs(std::move(uv));
    if (j.contains("blendShapes") && j["blendShapes"].is_array())
        for (const nlohmann::json& s : j["blendShapes"]) {
            BlendShape shape;
            if (!s.is_object()) {
                Log::error("mesh " + name + ": a blend shape is not an object");
                return nullptr;
            }
            if (s.contains("name") && !s["name"].is_string())
                Log::error("mesh " + name + ": a blend shape's \"name\" is not a string");
            else
                shape.name = s.value("name", std::string());
            if (!readVectors<3>(s, "vertices", shape.deltaVertices, name) ||
                !readVectors<3>(s, "normals", shape.deltaNormals, name))
                return nullptr;
            // A shape with the wrong number of deltas is logged and skipped by addBlendShape() and
            // the mesh still loads, whereas malformed number lists above fail the whole mesh.
            mesh->addBlendShape(std::move(shape));
        }
    mesh->recalculateTangents();
    return mesh;
}

void Mesh::setVertices(std::vector<glm::vec3> v) {
    m_vertices = std::move(v);
    size_t n = m_vertices.size();
    // Streams of the same length survive, so moving vertices keeps the uvs and also the old
    // normals and tangents; recalculate those if the surface changed shape. Streams of another
    // length no longer pair up with the vertices and are cleared.
    if (m_normals.size() != n) m_normals.clear();
    if (m_uvs.size() != n) m_uvs.clear();
    if (m_tangents.size() != n) m_tangents.clear();
    recalculateBounds();
    changed();
}

void Mesh::setNormals(std::vector<glm::vec3> n) {
    // An empty list is accepted and removes the normals. A wrong count keeps the previous ones.
    if (!n.empty() && n.size() != m_vertices.size()) {
        Log::error("mesh " + m_name + ": " + std::to_string(n.size()) + " normals for " +
                   std::to_string(m_vertices.size()) + " vertices");
        return;
    }
    m_normals = std::move(n);
    changed();
}

void Mesh::setUVs(std::vector<glm::vec2> uv) {
    if (!uv.empty() && uv.size() != m_vertices.size()) {
        Log::error("mesh " + m_name + ": " + std::to_string(uv.size()) + " uvs for " +
                   std::to_string(m_vertices.size()) + " vertices");
        return;
    }
    m_uvs = std::move(uv);
    changed();
}

void Mesh::setTangents(std::vector<glm::vec4> t) {
    if (!t.empty() && t.size() != m_vertices.size()) {
        Log::error("mesh " + m_name + ": tangent count does not match the vertices");
        return;
    }
    m_tangents = std::move(t);
    changed();
}

void Mesh::setIndices(std::vector<uint32_t> indices) {
    // Integer division rounds down to whole triangles: 8 indices give 8 / 3 * 3 = 6, and the last
    // two are ignored.
    size_t whole = indices.size() / 3 * 3;
    if (whole != indices.size())
        Log::error("mesh " + m_name + ": " + std::to_string(indices.size()) +
                   " indices is not whole triangles");
    m_indices.clear();
    m_indices.reserve(whole);
    size_t dropped = 0;
    for (size_t t = 0; t < whole; t += 3) {
        // One bad corner drops its whole triangle, which keeps the stored list a multiple of
        // three. The check uses the vertices present now, so indices set before any vertices would
        // all be dropped.
        if (indices[t] >= m_vertices.size() || indices[t + 1] >= m_vertices.size() ||
            indices[t + 2] >= m_vertices.size()) {
            ++dropped;
            continue;
        }
        m_indices.insert(m_indices.end(), indices.begin() + static_cast<long>(t),
                         indices.begin() + static_cast<long>(t) + 3);
    }
    if (dropped)
        Log::error("mesh " + m_name + ": dropped " + std::to_string(dropped) +
                   " triangles naming missing vertices");
    changed();
}

void Mesh::setTriangles(const std::vector<int>& indices) {
    std::vector<uint32_t> u;
    u.reserve(indices.size());
    // Negative indices map to a value setIndices() rejects, so they are dropped and counted there.
    for (int i : indices)
        u.push_back(i < 0 ? UINT32_MAX : static_cast<uint32_t>(i));
    setIndices(std::move(u));
}

void Mesh::addBlendShape(BlendShape shape) {
    // Position deltas are required for each vertex, while normal deltas may be left out entirely.
    if (shape.deltaVertices.size() != m_vertices.size() ||
        (!shape.deltaNormals.empty() && shape.deltaNormals.size() != m_vertices.size())) {
        Log::error("mesh " + m_name + ": blend shape " + shape.name + " does not match the vertex count");
        return;
    }
    m_blendShapes.push_back(std::move(shape));
    changed();
}

void Mesh::clearBlendShapes() {
    m_blendShapes.clear();
    changed();
}

int Mesh::blendShapeIndex(const std::string& name) const {
    // Names are not checked for duplicates when shapes are added; the first match wins.
    for (size_t i = 0; i < m_blendShapes.size(); ++i)
        if (m_blendShapes[i].name == name) return static_cast<int>(i);
    return -1;
}

void Mesh::recalculateBounds() {
    if (m_vertices.empty()) {
        m_bounds = {};
        return;
    }
    // Starting from a real vertex rather than from zero keeps the origin out of the box when the
    // mesh lies away from it.
    glm::vec3 lo = m_vertices[0], hi = m_vertices[0];
    for (const glm::vec3& v : m_vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    m_bounds = Bounds::fromMinMax(lo, hi);
}

void Mesh::recalculateNormals() {
    std::vector<glm::vec3> n(m_vertices.size(), glm::vec3(0.0f));
    for (size_t t = 0; t + 2 < m_indices.size(); t += 3) {
        uint32_t a = m_indices[t], b = m_indices[t + 1], c = m_indices[t + 2];
        // Clockwise in a left-handed frame: this cross product points out of the front face.
        glm::vec3 face = glm::cross(m_vertices[b] - m_vertices[a], m_vertices[c] - m_vertices[a]);
        // The cross product is left unnormalized, so its length is twice the triangle's area and
        // larger triangles weigh more. Right-angled legs of 1 and 1 add a vector of length 1, legs
        // of 2 and 2 one of length 4. Corners sharing a vertex blend into a smooth normal.
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (glm::vec3& v : n) {
        float len = glm::length(v);
        // A vertex in no triangle, or one whose faces cancel out, has no direction to normalize
        // and gets straight up instead of a division by zero.
        v = len > 1e-12f ? v / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
    m_normals = std::move(n);
    changed();
}

void Mesh::recalculateTangents() {
    size_t count = m_vertices.size();
    // This default stays for vertices that get no usable tangent, and for all of them when uvs or
    // normals are missing, so the stream always matches the vertex count.
    std::vector<glm::vec4> out(count, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    if (m_uvs.size() == count && m_normals.size() == count) {
        std::vector<glm::vec3> tan(count, glm::vec3(0.0f)), bit(count, glm::vec3(0.0f));
        for (size_t t = 0; t + 2 < m_indices.size(); t += 3) {
            uint32_t i[3] = {m_indices[t], m_indices[t + 1], m_indices[t + 2]};
            glm::vec3 e1 = m_vertices[i[1]] - m_vertices[i[0]], e2 = m_vertices[i[2]] - m_vertices[i[0]];
            glm::vec2 d1 = m_uvs[i[1]] - m_uvs[i[0]], d2 = m_uvs[i[2]] - m_uvs[i[0]];
            float det = d1.x * d2.y - d2.x * d1.y;
            // A zero determinant means the triangle covers no area in uv space, so no direction of
            // growing u exists and dividing would blow up.
            if (std::fabs(det) < 1e-12f) continue;
            float r = 1.0f / det;
            // Solves for the directions in which u and v grow. For the first triangle of quad(),
            // e1 = (0, 1, 0), e2 = (1, 1, 0), d1 = (0, 1), d2 = (1, 1), so det = -1, s = (1, 0, 0)
            // and b = (0, 1, 0).
            glm::vec3 s = (e1 * d2.y - e2 * d1.y) * r;
            glm::vec3 b = (e2 * d1.x - e1 * d2.x) * r;
            for (uint32_t k : i) {
                tan[k] += s;
                bit[k] += b;
            }
        }
        for (size_t k = 0; k < count; ++k) {
            const glm::vec3& nk = m_normals[k];
            glm::vec3 t = tan[k] - nk * glm::dot(nk, tan[k]); // Gram-Schmidt against the normal
            float len = glm::length(t);
            if (len < 1e-12f) continue;
            t /= len;
            // w records the handedness, so cross(normal, tangent) * w points toward growing v. In
            // quad() the normal is (0, 0, -1) and the cross product (0, -1, 0), opposite to the
            // bitangent, so w is -1.
            float w = glm::dot(glm::cross(nk, t), bit[k]) < 0.0f ? -1.0f : 1.0f;
            out[k] = glm::vec4(t, w);
        }
    }
    m_tangents = std::move(out);
    changed();
}

// A unit square centred on the origin whose winding makes it face -z.
std::shared_ptr<Mesh> Mesh::quad() {
    auto m = std::make_shared<Mesh>("Quad");
    m->setVertices({{-0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}});
    m->setUVs({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
    m->setIndices({0, 1, 2, 0, 2, 3});
    m->recalculateNormals();
    m->recalculateTangents();
    return m;
}

std::shared_ptr<Mesh> Mesh::cube() {
    auto m = std::make_shared<Mesh>("Cube");
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<uint32_t> idx;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Each face has four vertices of its own, 24 in all. Shared corners would make
    // recalculateNormals() average three faces and round off the shading.
    for (const glm::vec3& n : normals) {
        // Seen from outside, looking along -n: u is right and w is up (right = up x forward).
        glm::vec3 w = std::fabs(n.y) > 0.5f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        // For n = (0, 0, -1), w is (0, 1, 0) and u becomes (1, 0, 0), the same layout as quad().
        // The top and bottom faces take +z as w because +y is parallel to their normal and would
        // give a zero u.
        glm::vec3 u = glm::cross(w, -n);
        glm::vec3 c = n * 0.5f;
        auto base = static_cast<uint32_t>(v.size());
        v.insert(v.end(), {c - u * 0.5f - w * 0.5f, c - u * 0.5f + w * 0.5f, c + u * 0.5f + w * 0.5f,
                           c + u * 0.5f - w * 0.5f});
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // `base` shifts the quad's pattern to this face's vertices: the second face starts at 4
        // and adds 4, 5, 6 and 4, 6, 7.
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m->setVertices(std::move(v));
    m->setUVs(std::move(uv));
    m->setIndices(std::move(idx));
    m->recalculateNormals();
    m->recalculateTangents();
    return m;
}

} // namespace plat
