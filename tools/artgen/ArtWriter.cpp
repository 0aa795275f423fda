/*
 * Saves meshes, materials and object trees as JSON under the content root, each kind with its own
 * suffix. All go through write(), which counts a failure and carries on, so one bad file does not
 * stop the rest and the caller has to check failures() at the end.
 */
#include "artgen/ArtWriter.h"

#include <iostream>

namespace artgen {
using contentkit::Json;
using contentkit::TemplateJson;

void ArtWriter::write(const std::string& file, const Json& json) {
    std::string error;
    if (contentkit::JsonWriter::writeFile(m_root + "/" + file, json, error)) {
        ++m_written;
    } else {
        std::cerr << error << "\n";
        ++m_failures;
    }
}

void ArtWriter::mesh(const std::string& path, const contentkit::MeshData& mesh) { write(path + ".mesh.json", mesh.toJson()); }

void ArtWriter::material(const std::string& path, const std::string& shader, const glm::vec4& colour, const Json& floats,
                         const Json& extra) {
    write(path + ".mat.json", TemplateJson::material(shader, colour, floats, extra));
}

void ArtWriter::objectTree(const std::string& path, const Json& tree) { write(path + ".json", tree); }

// Mesh and material are stored as resource paths, in the same form as given to mesh() and
// material(), without the ".mesh.json" or ".mat.json" suffix.
Json ArtWriter::meshObject(const std::string& name, const std::string& mesh, const std::string& material, glm::dvec3 position) {
    Json n = TemplateJson::node(name, position);
    n["components"] = Json::array({TemplateJson::component("MeshHolder", Json{{"mesh", mesh}}),
                                   TemplateJson::component("MeshDrawer", Json{{"material", material}})});
    n["children"] = Json::array();
    return n;
}

} // namespace artgen
