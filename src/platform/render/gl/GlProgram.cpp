/*
 * Turns a vertex and a fragment source into one GL program and routes values to its uniforms by
 * name. build() drops the old program, asks GlProgramCache for a kept binary, and on a miss
 * compiles, links and stores the result; either way it then lists the active uniforms into a map.
 * The setters look a name up there and pick the GL call by the declared type. GL applies uniform
 * values to the program in use, so use() comes before them.
 */
#include "platform/render/gl/GlProgram.h"

#include <GLES3/gl3.h>

#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/base/Log.h"
#include "platform/render/gl/GlProgramCache.h"
#include "platform/render/gl/GlVertexArray.h"

namespace plat {
namespace {

// Returns the shader's id, or 0 once the compiler's log is written and the shader deleted, so a
// failed caller has nothing to free.
GLuint compile(GLenum kind, const std::string& source, const std::string& name) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // The length GL reports counts the closing null; with no log at all, one byte still gives
        // c_str() an empty text.
        std::string log(static_cast<size_t>(len > 0 ? len : 1), '\0');
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Log::error("shader " + name + (kind == GL_VERTEX_SHADER ? ".vert" : ".frag") +
                   " does not compile: " + log.c_str());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Indexed by VertexSlot: entry 5, i_posSize, is SlotInstanceA. A slot added to the enum needs its
// name here at the same place, or its entry is null.
const char* kAttributes[SlotCount] = {"a_position", "a_normal", "a_uv",    "a_tangent", "a_color",
                                      "i_posSize",  "i_color",  "a_extra", "a_shape"};

// The program linked from the two sources, or 0 after the compiler's or linker's words are logged.
GLuint link(const std::string& vertexSource, const std::string& fragmentSource, const std::string& name) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource, name);
    // A failed vertex shader skips the fragment compile, so only the first error is logged.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource, name) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute locations and the retrievable hint take effect at the next link, so both must
    // precede glLinkProgram.
    for (unsigned i = 0; i < SlotCount; ++i)
        glBindAttribLocation(p, i, kAttributes[i]);
    glProgramParameteri(p, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (ok) return p;
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::string log(static_cast<size_t>(len > 0 ? len : 1), '\0');
    glGetProgramInfoLog(p, len, nullptr, log.data());
    Log::error("shader " + name + " does not link: " + log.c_str());
    glDeleteProgram(p);
    return 0;
}

} // namespace

GlProgram::~GlProgram() {
    GLuint id = m_name.release();
    if (id) glDeleteProgram(id);
}

// A failed build leaves no program and an empty uniform map, as the old one is dropped first.
// Pointers got earlier from uniform() dangle after any call.
bool GlProgram::build(const std::string& vertexSource, const std::string& fragmentSource,
                      const std::string& name) {
    GLuint old = m_name.release();
    if (old) glDeleteProgram(old);
    m_linked = false;
    m_uniforms.clear();
    // The attribute slots are bound at link time, so a kept binary holds them too.
    std::string key;
    for (const char* a : kAttributes) key.append(a).push_back('\n');
    // The null byte separates the sources, so text moved from the end of one to the start of the
    // other gives another key.
    key.append(vertexSource).push_back('\0');
    key.append(fragmentSource);
    GLuint p = GlProgramCache::load(key);
    if (!p) {
        p = link(vertexSource, fragmentSource, name);
        if (!p) return false;
        GlProgramCache::store(p, key);
    }
    m_name = GlName(p);
    m_linked = true;
    GLint count = 0, maxLen = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    glGetProgramiv(p, GL_ACTIVE_UNIFORM_MAX_LENGTH, &maxLen);
    std::vector<char> buf(static_cast<size_t>(maxLen > 0 ? maxLen : 1) + 1);
    for (GLint i = 0; i < count; ++i) {
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p, static_cast<GLuint>(i), static_cast<GLsizei>(buf.size()), &len, &size, &type,
                           buf.data());
        std::string uname(buf.data(), static_cast<size_t>(len));
        // GL reports an array under its first element: "lights[0]" is stored as "lights", with
        // size holding the element count. The location is asked with the unshortened name.
        if (uname.size() > 3 && uname.compare(uname.size() - 3, 3, "[0]") == 0)
            uname.resize(uname.size() - 3);
        Uniform u;
        u.location = glGetUniformLocation(p, buf.data());
        u.type = type;
        u.size = size;
        m_uniforms[uname] = u;
    }
    return true;
}

// With no valid program the id is 0, which leaves no program in use.
void GlProgram::use() const {
    glUseProgram(m_name.id());
}

const GlProgram::Uniform* GlProgram::uniform(const std::string& name) const {
    auto it = m_uniforms.find(name);
    return it == m_uniforms.end() ? nullptr : &it->second;
}

bool GlProgram::isSampler(const Uniform& u) {
    return u.type == GL_SAMPLER_2D || u.type == GL_SAMPLER_CUBE;
}

// Only the first component carries the value: 0.5 sent to a vec3 arrives as (0.5, 0, 0).
void GlProgram::set(const Uniform& u, float v) {
    set(u, glm::vec4(v, 0.0f, 0.0f, 0.0f));
}

void GlProgram::set(const Uniform& u, const glm::vec4& v) {
    switch (u.type) {
    case GL_FLOAT:
        glUniform1f(u.location, v.x);
        break;
    case GL_FLOAT_VEC2:
        glUniform2f(u.location, v.x, v.y);
        break;
    case GL_FLOAT_VEC3:
        glUniform3f(u.location, v.x, v.y, v.z);
        break;
    case GL_FLOAT_VEC4:
        glUniform4f(u.location, v.x, v.y, v.z, v.w);
        break;
    case GL_INT:
    case GL_BOOL:
        // The cast drops the fraction, so 2.9 becomes 2; for a bool, 0.5 therefore gives false.
        glUniform1i(u.location, static_cast<GLint>(v.x));
        break;
    default:
        break; // matrices and samplers are not set from material values
    }
}

void GlProgram::set(const std::string& name, float v) const {
    if (const Uniform* u = uniform(name)) set(*u, v);
}

void GlProgram::set(const std::string& name, const glm::vec4& v) const {
    if (const Uniform* u = uniform(name)) set(*u, v);
}

// The type check keeps GL from raising an error on a mismatch. glm stores columns first, as GL
// expects, so nothing is transposed.
void GlProgram::set(const std::string& name, const glm::mat4& m) const {
    if (const Uniform* u = uniform(name); u && u->type == GL_FLOAT_MAT4)
        glUniformMatrix4fv(u->location, 1, GL_FALSE, glm::value_ptr(m));
}

void GlProgram::set(const std::string& name, const glm::mat3& m) const {
    if (const Uniform* u = uniform(name); u && u->type == GL_FLOAT_MAT3)
        glUniformMatrix3fv(u->location, 1, GL_FALSE, glm::value_ptr(m));
}

void GlProgram::setSampler(const std::string& name, int unit) const {
    if (const Uniform* u = uniform(name)) setSampler(*u, unit);
}

// A sampler holds a texture unit's number, the same one given to GlTexture::bind, not a texture
// id.
void GlProgram::setSampler(const Uniform& u, int unit) {
    glUniform1i(u.location, unit);
}

} // namespace plat
