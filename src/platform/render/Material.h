#pragma once
#include <glm/glm.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/render/PropertyBlock.h"
#include "platform/render/Revision.h"

namespace plat {

class Resources;
class Shader;
class TextureSource;

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Off, Back, Front };

// A shader with its values, shared by every renderer that names it. Recolouring one renderer
// goes through a PropertyBlock; copy() makes a separate material on purpose. Content: "*.mat.json"
//   {"shader": "Lit", "color": [r,g,b,a], "floats": {"_Glossiness": 0.5},
//    "vectors": {"_Center": [x,y,z,w]}, "texture": "Textures/Wood", "textures": {"_Noise": "..."},
//    "blend": "opaque"|"alpha"|"additive", "cull": "off"|"back"|"front", "queue": 2000,
//    "depthWrite": true}
// Any uniform of the shader whose name starts with "_" can be set by name.
class Material {
public:
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;
    static constexpr const char* kMainTexture = "_MainTex";

    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});

    static std::vector<std::string> resourceExtensions() { return {".mat.json"}; }
    static std::shared_ptr<Material> loadResource(Resources& resources, const std::string& path,
                                                  const std::string& file);
    static std::shared_ptr<Material> fromJson(const nlohmann::json& j, Resources& resources,
                                              const std::string& name);
    // A material of the named shader ("Lit", "Unlit", "Particle", ...), loaded through `resources`.
    static std::shared_ptr<Material> withShader(Resources& resources, const std::string& shaderName);

    std::shared_ptr<Material> copy() const;

    const std::string& name() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    Shader* shader() const { return m_shader.get(); }
    void setShader(std::shared_ptr<Shader> shader) {
        if (shader != m_shader) changed();
        m_shader = std::move(shader);
    }

    // Setting a value it has already keeps the revision: drawers that set theirs every frame
    // (sprites) are then still from one frame to the next.
    glm::vec4 color() const { return m_values.getColor("_Color"); }
    void setColor(const glm::vec4& c) { setColor("_Color", c); }
    void setColor(const std::string& name, const glm::vec4& c) { setValue(name, c); }
    glm::vec4 getColor(const std::string& name) const { return m_values.getColor(name); }
    void setFloat(const std::string& name, float v) { setValue(name, glm::vec4(v, 0.0f, 0.0f, 0.0f)); }
    float getFloat(const std::string& name, float fallback = 0.0f) const {
        return m_values.getFloat(name, fallback);
    }
    void setVector(const std::string& name, const glm::vec4& v) { setValue(name, v); }
    glm::vec4 getVector(const std::string& name) const { return m_values.getVector(name); }
    bool has(const std::string& name) const { return m_values.has(name); }
    const PropertyBlock& values() const { return m_values; }

    void setTexture(std::shared_ptr<TextureSource> texture, const std::string& name = kMainTexture);
    TextureSource* texture(const std::string& name = kMainTexture) const;
    // The sum of its textures' content revisions, which grows whenever one of their pictures
    // changes; false when a texture cannot tell.
    bool textureRevision(uint64_t& out) const;

    // Changes with every change made through the setters (see Revision.h).
    uint64_t revision() const { return m_revision; }

    BlendMode blend() const { return m_blend; }
    void setBlend(BlendMode b) {
        if (b != m_blend) changed();
        m_blend = b;
    }
    CullMode cull() const { return m_cull; }
    void setCull(CullMode c) {
        if (c != m_cull) changed();
        m_cull = c;
    }
    bool depthWrite() const { return m_depthWrite.value_or(m_blend == BlendMode::Opaque); }
    void setDepthWrite(bool on) {
        if (m_depthWrite != on) changed();
        m_depthWrite = on;
    }
    // Lower queues draw first; from kTransparentQueue on, back to front.
    int queue() const {
        return m_queue.value_or(m_blend == BlendMode::Opaque ? kOpaqueQueue : kTransparentQueue);
    }
    void setQueue(int q) {
        if (m_queue != q) changed();
        m_queue = q;
    }

private:
    std::string m_name;
    std::shared_ptr<Shader> m_shader;
    PropertyBlock m_values;
    std::map<std::string, std::shared_ptr<TextureSource>> m_textures;
    BlendMode m_blend = BlendMode::Opaque;
    CullMode m_cull = CullMode::Off;
    std::optional<bool> m_depthWrite;
    std::optional<int> m_queue;
    uint64_t m_revision = nextRevision();

    void changed() { m_revision = nextRevision(); }
    void setValue(const std::string& name, const glm::vec4& v);
};

} // namespace plat
