/*
 * Answers queries over class descriptions linked by base pointers, and maps names to descriptions.
 * Single lookups walk from the derived class up, so a derived member hides a base one of the same
 * name.
 */
#include "platform/runtime/Reflection.h"

namespace plat {

const MethodInfo* ClassInfo::findMethod(const std::string& method) const {
    for (const ClassInfo* c = this; c; c = c->base) {
        auto it = c->methods.find(method);
        if (it != c->methods.end()) return &it->second;
    }
    return nullptr;
}

const FieldInfo* ClassInfo::findField(const std::string& field) const {
    for (const ClassInfo* c = this; c; c = c->base)
        for (const FieldInfo& f : c->fields)
            if (f.name == field) return &f;
    return nullptr;
}

// Compares addresses, not names, so a class must be described by one ClassInfo object. A class
// counts as its own kind.
bool ClassInfo::isA(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c == &other) return true;
    return false;
}

std::vector<const FieldInfo*> ClassInfo::allFields() const {
    std::vector<const FieldInfo*> out;
    if (base) out = base->allFields();
    for (const FieldInfo& f : fields) out.push_back(&f);
    return out;
}

ClassRegistry& ClassRegistry::global() {
    static ClassRegistry registry;
    return registry;
}

// Keeps the address, so info must outlive its use through the registry. Adding a name again
// replaces the earlier entry.
void ClassRegistry::add(const ClassInfo& info) { m_classes[info.name] = &info; }

const ClassInfo* ClassRegistry::find(const std::string& name) const {
    auto it = m_classes.find(name);
    return it == m_classes.end() ? nullptr : it->second;
}

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [name, info] : m_classes) out.push_back(name);
    return out;
}

} // namespace plat
