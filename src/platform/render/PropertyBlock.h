#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace plat {

class GlProgram;

// Shader values by name: colours, floats and 4-vectors (a float is kept as x of a vector; a shader
// uniform of any float type takes as many components as it declares). Set on a renderer, a block
// overrides the material's values for that renderer only, so recolouring never copies a material.
// Materials keep their own values in one as well.
class PropertyBlock {
public:
    void setFloat(const std::string& name, float v) { put(name, glm::vec4(v, 0.0f, 0.0f, 0.0f)); }
    void setColor(const std::string& name, const glm::vec4& c) { put(name, c); }
    void setVector(const std::string& name, const glm::vec4& v) { put(name, v); }
    float getFloat(const std::string& name, float fallback = 0.0f) const;
    glm::vec4 getColor(const std::string& name, const glm::vec4& fallback = glm::vec4(1.0f)) const;
    glm::vec4 getVector(const std::string& name, const glm::vec4& fallback = glm::vec4(0.0f)) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
    const glm::vec4* find(const std::string& name) const;
    void remove(const std::string& name);
    void clear() { m_values.clear(); }
    bool empty() const { return m_values.empty(); }

    struct Value {
        std::string name;
        glm::vec4 value;
    };
    const std::vector<Value>& values() const { return m_values; }

private:
    void put(const std::string& name, const glm::vec4& v);
    // A handful of entries: a flat list beats a map here.
    std::vector<Value> m_values;
};

} // namespace plat
