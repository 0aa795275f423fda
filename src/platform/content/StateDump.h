#pragma once
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace plat {

class Engine;

// Every live object as {"path", "active", "components": {"Type": {field: value}}}, in creation order.
nlohmann::json dumpObjects(const Engine& engine);

// Extra top-level sections of a state dump ("store", "analytics"...), registered by the
// subsystems that own the data so the app needs to know none of them.
class StateDumpSections {
public:
    explicit StateDumpSections(Engine&) {}
    void add(const std::string& name, std::function<nlohmann::json()> section) { m_sections[name] = std::move(section); }
    void remove(const std::string& name) { m_sections.erase(name); }
    // {"frame", "time", "objects", and every section}.
    nlohmann::json dump(const Engine& engine) const;

private:
    std::map<std::string, std::function<nlohmann::json()>> m_sections;
};

} // namespace plat
