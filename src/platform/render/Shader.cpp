/*
 * Builds GLSL programs on demand, one for each set of optional paths that is asked for. The
 * constructor gathers the USE__ names of both sources into m_switches, and a name's place in that
 * list is its bit in a paths mask. Both program() and materialUniforms() go through variant(),
 * which finds or builds the program with the matching defines and keeps it until the GL context
 * generation changes.
 */
#include "platform/render/Shader.h"

#include <algorithm>
#include <cctype>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/render/gl/GlContext.h"

namespace plat {

namespace {
constexpr const char* kSwitchPrefix = "USE_";

// Every "USE__Name" of the sources, in order of first appearance.
void findSwitches(const std::string& source, std::vector<std::string>& switches) {
    const std::string prefix = std::string(kSwitchPrefix) + "_";
    for (size_t at = source.find(prefix); at != std::string::npos; at = source.find(prefix, at + 1)) {
        size_t end = at + prefix.size();
        while (end < source.size() && (std::isalnum(static_cast<unsigned char>(source[end])) || source[end] == '_')) ++end;
        // The name keeps the second underscore, as material values are spelled: USE__MainTex gives
        // _MainTex, and withPaths() puts USE_ in front again.
        std::string name = source.substr(at + prefix.size() - 1, end - at - prefix.size() + 1);
        if (std::find(switches.begin(), switches.end(), name) == switches.end()) switches.push_back(name);
    }
}

// The defines go after the "#version" line, which must stay first; "#line" keeps the compiler's
// line numbers those of the file.
std::string withPaths(const std::string& source, const std::vector<std::string>& switches, unsigned paths) {
    std::string defines;
    for (size_t i = 0; i < switches.size(); ++i)
        if (paths & (1u << i)) defines += "#define " + std::string(kSwitchPrefix) + switches[i] + "\n";
    if (defines.empty()) return source;
    size_t firstLineEnd = source.find('\n');
    if (firstLineEnd == std::string::npos || source.compare(0, 8, "#version") != 0) return defines + source;
    return source.substr(0, firstLineEnd + 1) + defines + "#line 2\n" + source.substr(firstLineEnd + 1);
}
} // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : m_name(std::move(name)), m_vertex(std::move(vertexSource)), m_fragment(std::move(fragmentSource)) {
    // Both stages fill one list without duplicates, so a bit stands for the same name in either
    // source.
    findSwitches(m_vertex, m_switches);
    findSwitches(m_fragment, m_switches);
    m_readsTime = m_vertex.find("u_time") != std::string::npos || m_fragment.find("u_time") != std::string::npos;
}

std::shared_ptr<Shader> Shader::loadResource(Resources&, const std::string& path, const std::string& file) {
    auto vert = Resources::readFile(file);
    // Cuts off the five characters of ".vert", so file has to end in that extension.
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

Shader::Variant& Shader::variant(unsigned paths) {
    // Bits beyond the switches are dropped so that equal programs share a variant: with two
    // switches, kAllPaths and 3 both become 3.
    if (m_switches.size() < 32) paths &= (1u << m_switches.size()) - 1u;
    if (m_builtFor != GlContext::generation()) {
        m_builtFor = GlContext::generation();
        // Pointers handed out by program() die here, so they must not be kept across a change of
        // context.
        m_variants.clear(); // the old context took its programs with it
    }
    for (auto& v : m_variants)
        if (v->paths == paths) return *v;
    auto v = std::make_unique<Variant>();
    v->paths = paths;
    v->ok = v->program.build(withPaths(m_vertex, m_switches, paths), withPaths(m_fragment, m_switches, paths), m_name);
    // Only a program that built is asked for its uniforms; a failed variant keeps an empty list.
    if (v->ok)
        for (const auto& [name, u] : v->program.uniforms())
            if (!name.empty() && name[0] == '_') v->materialUniforms.push_back({name, u, GlProgram::isSampler(u)});
    // Stored even when the build failed, so that the same sources are not compiled again, and fail
    // again, at every draw.
    m_variants.push_back(std::move(v));
    return *m_variants.back();
}

GlProgram* Shader::program(unsigned paths) {
    if (!GlContext::alive()) return nullptr;
    Variant& v = variant(paths);
    return v.ok ? &v.program : nullptr;
}

const std::vector<Shader::MaterialUniform>& Shader::materialUniforms(unsigned paths) {
    // Static because a reference is returned, which has to outlive the call.
    static const std::vector<MaterialUniform> none;
    if (!GlContext::alive()) return none;
    return variant(paths).materialUniforms;
}

} // namespace plat
