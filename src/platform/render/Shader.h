#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/render/gl/GlProgram.h"

namespace plat {

class Resources;

// A GLSL ES 3.00 program from content: "Shaders/<Name>.vert" and "Shaders/<Name>.frag".
// Compiled on first use in each GL context; a shader that does not compile logs once and its
// draws are skipped.
//
// What the render system gives every shader (declare what you read):
//   attributes  a_position, a_normal, a_uv, a_tangent (meshes); a_color, a_extra (UI);
//               i_posSize, i_color (particle instances)
//   per view    u_viewProj, u_view (mat4), u_cameraPos, u_cameraRight, u_cameraUp (vec3),
//               u_lightDir (direction the light travels), u_lightColor, u_ambient (vec3),
//               u_time (game seconds), u_envCube (samplerCube, the environment probe)
//   per draw    u_model (mat4), u_normalMatrix (mat3)
// Uniforms whose names start with "_" are material values: each draw sets them from the
// renderer's property block, else the material, else zero ("_Color" defaults to white);
// "_" samplers take the material's texture of that name (a white texel when it has none).
class Shader {
public:
    Shader(std::string name, std::string vertexSource, std::string fragmentSource);

    static std::vector<std::string> resourceExtensions() { return {".vert"}; }
    static std::shared_ptr<Shader> loadResource(Resources& resources, const std::string& path,
                                                const std::string& file);
    // "Lit" -> "Shaders/Lit"; a name with a slash is already a path.
    static std::string pathFor(const std::string& name);

    const std::string& name() const { return m_name; }
    // The program for the current context; null when it does not build or there is no context.
    GlProgram* program();

    // The material uniforms and samplers of the built program.
    struct MaterialUniform {
        std::string name;
        GlProgram::Uniform uniform;
        bool sampler = false;
    };
    const std::vector<MaterialUniform>& materialUniforms() const { return m_materialUniforms; }

private:
    std::string m_name;
    std::string m_vertex;
    std::string m_fragment;
    GlProgram m_program;
    unsigned m_builtFor = 0; // context generation of the last build attempt
    bool m_ok = false;
    std::vector<MaterialUniform> m_materialUniforms;
};

} // namespace plat
