#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class GlProgram;

// Shader values by name: colours, floats and 4-vectors (a float is kept as x of a vector; a shader
// uniform of any float type takes as many components as it declares). Set on a renderer, a block
// overrides the material's values for that renderer only, so recolouring never copies a material.
// Materials keep their own values in one as well. Names are looked up as views, so setting a
// value that is there already never builds a string.
class PropertyBlock {
public:
    void setFloat(std::string_view name, float v) { put(name, glm::vec4(v, 0.0f, 0.0f, 0.0f)); }
    void setColor(std::string_view name, const glm::vec4& c) { put(name, c); }
    void setVector(std::string_view name, const glm::vec4& v) { put(name, v); }
    float getFloat(std::string_view name, float fallback = 0.0f) const;
    glm::vec4 getColor(std::string_view name, const glm::vec4& fallback = glm::vec4(1.0f)) const;
    glm::vec4 getVector(std::string_view name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    bool has(std::string_view name) const { return find(name) != nullptr; }
    const glm::vec4* find(std::string_view name) const;
    void remove(std::string_view name);
    void clear() { m_values.clear(); }
    bool empty() const { return m_values.empty(); }

    struct Value {
        std::string name;
        glm::vec4 value;
    };
    const std::vector<Value>& values() const { return m_values; }
    bool operator==(const PropertyBlock& o) const;

private:
    void put(std::string_view name, const glm::vec4& v);
    // A handful of entries: a flat list beats a map here.
    std::vector<Value> m_values;
};

} // namespace plat
