#include "platform/render/PropertyBlock.h"

#include <algorithm>

namespace plat {

const glm::vec4* PropertyBlock::find(const std::string& name) const {
    for (const Value& v : m_values)
        if (v.name == name) return &v.value;
    return nullptr;
}

void PropertyBlock::put(const std::string& name, const glm::vec4& v) {
    for (Value& e : m_values)
        if (e.name == name) {
            e.value = v;
            return;
        }
    m_values.push_back({name, v});
}

void PropertyBlock::remove(const std::string& name) {
    m_values.erase(
        std::remove_if(m_values.begin(), m_values.end(), [&](const Value& v) { return v.name == name; }),
        m_values.end());
}

float PropertyBlock::getFloat(const std::string& name, float fallback) const {
    const glm::vec4* v = find(name);
    return v ? v->x : fallback;
}

glm::vec4 PropertyBlock::getColor(const std::string& name, const glm::vec4& fallback) const {
    const glm::vec4* v = find(name);
    return v ? *v : fallback;
}

glm::vec4 PropertyBlock::getVector(const std::string& name, const glm::vec4& fallback) const {
    const glm::vec4* v = find(name);
    return v ? *v : fallback;
}

} // namespace plat
