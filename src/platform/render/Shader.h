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
//
// Optional paths: code between "#ifdef USE_<value>" and its "#endif", <value> one of the
// material values ("#ifdef USE__MainTex", "#ifdef USE__Reflectivity"), is built only into the
// variants of draws that need it: a sampler's path when the material has a texture of that
// name, any other value's path when the value is not zero. A path left out must therefore
// leave the picture as that case would (a white texel, a zero value); the software rasteriser
// then shades a plain lit surface without a texture fetch or a branch it never takes.
class Shader {
public:
    Shader(std::string name, std::string vertexSource, std::string fragmentSource);

    static std::vector<std::string> resourceExtensions() { return {".vert"}; }
    static std::shared_ptr<Shader> loadResource(Resources& resources, const std::string& path,
                                                const std::string& file);
    // "Lit" -> "Shaders/Lit"; a name with a slash is already a path.
    static std::string pathFor(const std::string& name);

    const std::string& name() const { return m_name; }
    // Whether it reads u_time: its pictures change from frame to frame on their own.
    bool readsTime() const { return m_readsTime; }

    // The material values that switch optional paths, in the order of the variant bits.
    const std::vector<std::string>& switches() const { return m_switches; }
    // Bit i of a variant set: the path of switches()[i] is built in.
    static constexpr unsigned kAllPaths = ~0u;

    // The program of a variant for the current context, built on first use; null when it does
    // not build or there is no context.
    GlProgram* program(unsigned paths = kAllPaths);

    // The material uniforms and samplers of a built variant.
    struct MaterialUniform {
        std::string name;
        GlProgram::Uniform uniform;
        bool sampler = false;
    };
    const std::vector<MaterialUniform>& materialUniforms(unsigned paths = kAllPaths);

private:
    struct Variant {
        unsigned paths = 0;
        bool ok = false;
        GlProgram program;
        std::vector<MaterialUniform> materialUniforms;
    };
    Variant& variant(unsigned paths);

    std::string m_name;
    std::string m_vertex;
    std::string m_fragment;
    std::vector<std::string> m_switches;
    bool m_readsTime = false;
    unsigned m_builtFor = 0; // context generation of the variants
    // Held by pointer: render passes keep the programs' addresses.
    std::vector<std::unique_ptr<Variant>> m_variants;
};

} // namespace plat
