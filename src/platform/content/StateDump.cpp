/*
 * Writes the live objects, their components' fields and any registered extra sections into one
 * JSON tree, using each class's own field descriptions to save the values.
 */
#include "platform/content/StateDump.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Engine.h"

namespace plat {

nlohmann::json dumpObjects(const Engine& engine) {
    nlohmann::json list = nlohmann::json::array();
    for (SceneObject* o : engine.allObjects()) {
        nlohmann::json comps = nlohmann::json::object();
        for (auto& c : o->components()) {
            if (c->isDestroyed()) continue;
            nlohmann::json fields = nlohmann::json::object();
            for (const FieldInfo* f : c->classInfo().allFields()) fields[f->name] = f->save(*c);
            std::string key = c->typeName();
            // An object may carry several components of one type, and JSON keys must differ: three
            // Movers become "Mover", "Mover#2" and "Mover#3".
            for (int n = 2; comps.contains(key); ++n) key = c->typeName() + "#" + std::to_string(n);
            comps[key] = fields;
        }
        list.push_back({{"path", o->path()}, {"active", o->activeInHierarchy()}, {"components", comps}});
    }
    return list;
}

} // namespace plat

namespace plat {

nlohmann::json StateDumpSections::dump(const Engine& engine) const {
    nlohmann::json j;
    j["frame"] = engine.time().frameCount();
    j["time"] = engine.time().time();
    j["objects"] = dumpObjects(engine);
    // Sections are written last, so one registered under a built-in name such as "time" replaces
    // that entry.
    for (auto& [name, section] : m_sections) j[name] = section();
    return j;
}

} // namespace plat
