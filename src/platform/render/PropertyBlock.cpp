/*
 * Stores named vectors in a flat list that find() and put() scan from the front. put() overwrites
 * an existing name in place and appends a new one, so names stay unique and keep the order they
 * were first set in. The getters return the fallback when find() gives null.
 */
#include "platform/render/PropertyBlock.h"

#include <algorithm>

namespace plat {

// The pointer goes into the list's own storage, so use it before the next put, remove or clear.
const glm::vec4* PropertyBlock::find(std::string_view name) const {
    for (const Value& v : m_values)
        if (v.name == name) return &v.value;
    return nullptr;
}

void PropertyBlock::put(std::string_view name, const glm::vec4& v) {
    for (Value& e : m_values)
        if (e.name == name) {
            e.value = v;
            return;
        }
    m_values.push_back({std::string(name), v});
}

void PropertyBlock::remove(std::string_view name) {
    m_values.erase(
        std::remove_if(m_values.begin(), m_values.end(), [&](const Value& v) { return v.name == name; }),
        m_values.end());
}

float PropertyBlock::getFloat(std::string_view name, float fallback) const {
    const glm::vec4* v = find(name);
    return v ? v->x : fallback;
}

glm::vec4 PropertyBlock::getColor(std::string_view name, const glm::vec4& fallback) const {
    const glm::vec4* v = find(name);
    return v ? *v : fallback;
}

glm::vec4 PropertyBlock::getVector(std::string_view name, const glm::vec4& fallback) const {
    const glm::vec4* v = find(name);
    return v ? *v : fallback;
}

// Compares in stored order: the same values first set in another order are unequal.
bool PropertyBlock::operator==(const PropertyBlock& o) const {
    if (m_values.size() != o.m_values.size()) return false;
    for (size_t i = 0; i < m_values.size(); ++i)
        if (m_values[i].name != o.m_values[i].name || m_values[i].value != o.m_values[i].value) return false;
    return true;
}

} // namespace plat
