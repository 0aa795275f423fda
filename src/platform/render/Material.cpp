/*
 * Builds materials from JSON and tracks their changes with a revision number. loadResource()
 * parses the file and hands the object to fromJson(), which applies each entry through the public
 * setters. An entry it cannot use leaves the default in place, and the rest of the material still
 * loads. The setters compare with the current value first and take a new revision only when
 * something differs, so an unchanged revision() means unchanged settings.
 */
#include "platform/render/Material.h"

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace plat {
namespace {

// Three numbers get w = 1, so [1, 0, 0] becomes an opaque red. On failure `out` may already hold
// the leading numbers, so callers use it only when this returns true.
bool readVec4(const nlohmann::json& j, glm::vec4& out) {
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return false;
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        out[static_cast<int>(i)] = j[i].get<float>();
    }
    if (j.size() == 3) out.w = 1.0f;
    return true;
}

template <class E>
bool readEnum(const nlohmann::json& j, const char* key,
              std::initializer_list<std::pair<const char*, E>> names, E& out, const std::string& material) {
    // A missing key counts as success and leaves `out` alone. An unknown name leaves it alone too,
    // so the caller's initial value is the default in both cases.
    if (!j.contains(key)) return true;
    if (j[key].is_string())
        for (auto& [n, v] : names)
            if (j[key].get<std::string>() == n) {
                out = v;
                return true;
            }
    Log::error("material " + material + ": unknown \"" + key + "\" " + j[key].dump());
    return false;
}

} // namespace

Material::Material(std::shared_ptr<Shader> shader, std::string name)
    : m_name(std::move(name)), m_shader(std::move(shader)) {}

std::shared_ptr<Material> Material::loadResource(Resources& resources, const std::string& path,
                                                 const std::string& file) {
    auto text = Resources::readFile(file);
    // Parsing without exceptions gives a discarded value for bad JSON, and an unreadable file
    // gives a null one. Neither is an object, so the check below catches both.
    nlohmann::json j = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!j.is_object()) {
        Log::error("material " + path + " is not a JSON object");
        return nullptr;
    }
    return fromJson(j, resources, path);
}

std::shared_ptr<Material> Material::withShader(Resources& resources, const std::string& shaderName) {
    return std::make_shared<Material>(resources.load<Shader>(Shader::pathFor(shaderName)), shaderName);
}

std::shared_ptr<Material> Material::fromJson(const nlohmann::json& j, Resources& resources, const std::string& name) {
    std::string shaderName = "Lit";
    if (j.contains("shader") && j["shader"].is_string())
        shaderName = j["shader"].get<std::string>();
    else if (j.contains("shader"))
        Log::error("material " + name + ": \"shader\" is not a name; Lit is used");
    std::shared_ptr<Shader> shader = resources.load<Shader>(Shader::pathFor(shaderName));
    // The material is still built with a null shader, so its values and textures are kept and
    // setShader() can supply one later.
    if (!shader)
        Log::error("material " + name + ": no shader " + shaderName + "; its renderers draw nothing");
    auto m = std::make_shared<Material>(shader, name);
    glm::vec4 c(1.0f);
    if (j.contains("color")) {
        if (readVec4(j["color"], c))
            m->setColor(c);
        else
            Log::error("material " + name + ": \"color\" is not 3 or 4 numbers");
    }
    if (j.contains("floats") && j["floats"].is_object())
        for (auto it = j["floats"].begin(); it != j["floats"].end(); ++it) {
            if (it->is_number())
                m->setFloat(it.key(), it->get<float>());
            else
                Log::error("material " + name + ": float " + it.key() + " is not a number");
        }
    if (j.contains("vectors") && j["vectors"].is_object())
        for (auto it = j["vectors"].begin(); it != j["vectors"].end(); ++it) {
            glm::vec4 v(0.0f);
            if (readVec4(*it, v))
                m->setVector(it.key(), v);
            else
                Log::error("material " + name + ": vector " + it.key() + " is not 3 or 4 numbers");
        }
    auto texture = [&](const std::string& slot, const nlohmann::json& p) {
        // A texture that fails to load leaves its slot unset, as does an entry that is not a
        // string.
        if (!p.is_string() || p.get<std::string>().empty()) return; // "" names no texture
        if (auto t = resources.load<Texture>(p.get<std::string>())) m->setTexture(t, slot);
    };
    if (j.contains("texture")) texture(kMainTexture, j["texture"]);
    // This runs after "texture", so a "_MainTex" entry here that loads replaces the one set above.
    if (j.contains("textures") && j["textures"].is_object())
        for (auto it = j["textures"].begin(); it != j["textures"].end(); ++it)
            texture(it.key(), *it);
    BlendMode blend = BlendMode::Opaque;
    readEnum(j, "blend",
             {{"opaque", BlendMode::Opaque}, {"alpha", BlendMode::Alpha}, {"additive", BlendMode::Additive}},
             blend, name);
    m->setBlend(blend);
    CullMode cull = CullMode::Off;
    readEnum(j, "cull", {{"off", CullMode::Off}, {"back", CullMode::Back}, {"front", CullMode::Front}}, cull,
             name);
    m->setCull(cull);
    // Queue and depth write are set only when the file gives them. Otherwise they follow the blend
    // mode: "alpha" alone means queue 3000 and no depth writes.
    if (j.contains("queue") && j["queue"].is_number_integer()) m->setQueue(j["queue"].get<int>());
    if (j.contains("depthWrite") && j["depthWrite"].is_boolean())
        m->setDepthWrite(j["depthWrite"].get<bool>());
    return m;
}

std::shared_ptr<Material> Material::copy() const {
    // The constructor gives the copy a revision of its own, so the fields can be assigned directly
    // without the setters. Values are separate from then on, but the textures are shared: a change
    // to a texture's picture shows in both materials.
    auto m = std::make_shared<Material>(m_shader, m_name + " (copy)");
    m->m_values = m_values;
    m->m_textures = m_textures;
    m->m_blend = m_blend;
    m->m_cull = m_cull;
    m->m_depthWrite = m_depthWrite;
    m->m_queue = m_queue;
    return m;
}

void Material::setValue(const std::string& name, const glm::vec4& v) {
    // A name not stored yet is always written, even when the value equals what a getter would fall
    // back to, because has() and values() must see it.
    const glm::vec4* now = m_values.find(name);
    if (now && *now == v) return;
    m_values.setVector(name, v);
    changed();
}

void Material::setTexture(std::shared_ptr<TextureSource> texture, const std::string& name) {
    if (texture.get() == this->texture(name)) return;
    changed();
    // Null removes the slot instead of storing a null pointer; textureRevision() dereferences
    // every entry unchecked.
    if (texture)
        m_textures[name] = std::move(texture);
    else
        m_textures.erase(name);
}

bool Material::textureRevision(uint64_t& out) const {
    out = 0;
    for (const auto& [name, texture] : m_textures) {
        uint64_t r = texture->contentRevision();
        // A revision of 0 marks a texture that cannot tell whether its picture changed. One of
        // those makes the whole answer unknown, and `out` then holds only a partial sum. With
        // revisions 5 and 7 the result is 12; without textures it is 0 and true.
        if (r == 0) return false;
        out += r;
    }
    return true;
}

TextureSource* Material::texture(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second.get();
}

} // namespace plat
