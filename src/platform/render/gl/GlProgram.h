#pragma once
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

#include "platform/render/gl/GlName.h"

namespace plat {

// A linked vertex + fragment shader pair. Uniforms are found by name once after linking, with
// their declared type, so values given as a float or a 4-vector land in whatever the shader
// declares (float, vec2, vec3, vec4, int/bool, sampler).
class GlProgram {
public:
    struct Uniform {
        int location = -1;
        unsigned type = 0;
        int size = 1;
    };

    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links, or takes the binary a start before kept (GlProgramCache); on failure
    // logs the compiler's words under `name` and returns false.
    bool build(const std::string& vertexSource, const std::string& fragmentSource, const std::string& name);
    bool valid() const { return m_name.valid() && m_linked; }
    void use() const;
    const Uniform* uniform(const std::string& name) const;
    const std::unordered_map<std::string, Uniform>& uniforms() const { return m_uniforms; }
    static bool isSampler(const Uniform& u);

    // With the program in use. Unknown names are ignored: a material may carry values that a
    // shader does not read.
    void set(const std::string& name, float v) const;
    void set(const std::string& name, const glm::vec4& v) const;
    void set(const std::string& name, const glm::vec3& v) const { set(name, glm::vec4(v, 0.0f)); }
    void set(const std::string& name, const glm::mat4& m) const;
    void set(const std::string& name, const glm::mat3& m) const;
    void setSampler(const std::string& name, int unit) const;
    static void set(const Uniform& u, float v);
    static void set(const Uniform& u, const glm::vec4& v);
    static void setSampler(const Uniform& u, int unit);

private:
    GlName m_name;
    bool m_linked = false;
    std::unordered_map<std::string, Uniform> m_uniforms;
};

} // namespace plat
