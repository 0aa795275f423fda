#pragma once
#include <string>

#include "contentkit/MeshData.h"
#include "contentkit/TemplateJson.h"

namespace artgen {

// Writes generated art under a content folder by resource path ("Meshes/Table" becomes
// Meshes/Table.mesh.json) and counts what failed.
class ArtWriter {
public:
    explicit ArtWriter(std::string contentDir) : m_root(std::move(contentDir)) {}

    void mesh(const std::string& path, const contentkit::MeshData& mesh);
    void material(const std::string& path, const std::string& shader, const glm::vec4& colour,
                  const contentkit::Json& floats = contentkit::Json::object(), const contentkit::Json& extra = contentkit::Json::object());
    void objectTree(const std::string& path, const contentkit::Json& tree);
    int failures() const { return m_failures; }
    int written() const { return m_written; }

    // An object drawing one mesh with one material.
    static contentkit::Json meshObject(const std::string& name, const std::string& mesh, const std::string& material,
                                       glm::dvec3 position = glm::dvec3(0.0));

private:
    void write(const std::string& file, const contentkit::Json& json);
    std::string m_root;
    int m_failures = 0, m_written = 0;
};

} // namespace artgen
