#pragma once
#include <string>

#include <glm/glm.hpp>

#include "contentkit/JsonWriter.h"

namespace contentkit {

// Pieces of the engine's object-tree JSON, written the same way by every generator.
class TemplateJson {
public:
    // {"name", "active": true, "layer": 0, "position", "euler", "scale"}; components and
    // children are added by the caller.
    static Json node(const std::string& name, glm::dvec3 position = glm::dvec3(0.0), glm::dvec3 euler = glm::dvec3(0.0));
    static Json component(const std::string& type, Json fields);
    // {"ref": path, "component": type}; path is relative to the template root.
    static Json ref(const std::string& path, const std::string& type);
    static Json colour(const glm::vec4& c);
    static Json vec3(glm::dvec3 v);
    // A "*.mat.json" material; `extra` adds keys such as "blend", "depthWrite" or float values.
    static Json material(const std::string& shader, const glm::vec4& colour, const Json& floats = Json::object(),
                         const Json& extra = Json::object());
};

} // namespace contentkit
