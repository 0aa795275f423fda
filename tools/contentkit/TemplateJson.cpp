/*
 * Builds the small JSON fragments that object trees and materials are put together from. The
 * functions keep no state and return plain values, so a caller can extend a result or nest it in
 * another. Vectors and colours go through JsonWriter::round, so tiny float differences do not
 * change the text.
 */
#include "contentkit/TemplateJson.h"

namespace contentkit {

Json TemplateJson::vec3(glm::dvec3 v) {
    return Json::array({JsonWriter::round(v.x), JsonWriter::round(v.y), JsonWriter::round(v.z)});
}

Json TemplateJson::colour(const glm::vec4& c) {
    return Json::array({JsonWriter::round(c.x), JsonWriter::round(c.y), JsonWriter::round(c.z), JsonWriter::round(c.w)});
}

Json TemplateJson::node(const std::string& name, glm::dvec3 position, glm::dvec3 euler) {
    Json n;
    n["name"] = name;
    n["active"] = true;
    n["layer"] = 0;
    n["position"] = vec3(position);
    n["euler"] = vec3(euler);
    n["scale"] = vec3(glm::dvec3(1.0));
    return n;
}

Json TemplateJson::component(const std::string& type, Json fields) {
    Json c;
    c["type"] = type;
    c["enabled"] = true;
    c["fields"] = std::move(fields);
    return c;
}

Json TemplateJson::ref(const std::string& path, const std::string& type) {
    Json r;
    r["ref"] = path;
    r["component"] = type;
    return r;
}

Json TemplateJson::material(const std::string& shader, const glm::vec4& c, const Json& floats, const Json& extra) {
    Json m;
    m["shader"] = shader;
    m["color"] = colour(c);
    m["floats"] = floats;
    m["vectors"] = Json::object();
    m["texture"] = "";
    // Copied last, so a key such as "texture" replaces the default in its place, while a new key
    // goes to the end.
    for (auto it = extra.begin(); it != extra.end(); ++it) m[it.key()] = it.value();
    return m;
}

} // namespace contentkit
