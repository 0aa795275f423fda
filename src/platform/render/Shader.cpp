#include "platform/render/Shader.h"

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/render/gl/GlContext.h"

namespace plat {

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : m_name(std::move(name)), m_vertex(std::move(vertexSource)), m_fragment(std::move(fragmentSource)) {}

std::shared_ptr<Shader> Shader::loadResource(Resources&, const std::string& path, const std::string& file) {
    auto vert = Resources::readFile(file);
    std::string fragFile = file.substr(0, file.size() - 5) + ".frag";
    auto frag = Resources::readFile(fragFile);
    if (!vert || !frag) {
        Log::error("shader " + path + " needs both " + path + ".vert and " + path + ".frag");
        return nullptr;
    }
    return std::make_shared<Shader>(path, std::move(*vert), std::move(*frag));
}

std::string Shader::pathFor(const std::string& name) {
    return name.find('/') == std::string::npos ? "Shaders/" + name : name;
}

GlProgram* Shader::program() {
    if (!GlContext::alive()) return nullptr;
    if (m_builtFor != GlContext::generation()) {
        m_builtFor = GlContext::generation();
        m_ok = m_program.build(m_vertex, m_fragment, m_name);
        m_materialUniforms.clear();
        if (m_ok)
            for (const auto& [name, u] : m_program.uniforms())
                if (!name.empty() && name[0] == '_')
                    m_materialUniforms.push_back({name, u, GlProgram::isSampler(u)});
    }
    return m_ok ? &m_program : nullptr;
}

} // namespace plat
