#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plat {

class Engine;

// Content by resource path ("Levels/Level01", "Table/skin.0.json"), relative to the content
// folder. A path may omit its extension; each resource type lists the extensions it tries.
// Loaded resources are cached per type and path; a missing or unreadable resource is an empty
// pointer and one error line, never an exception.
//
// A resource type T provides:
//   static std::vector<std::string> resourceExtensions();             // e.g. {".png"}
//   static std::shared_ptr<T> loadResource(Resources&, const std::string& path, const std::string& file);
class Resources {
public:
    explicit Resources(Engine& engine);

    void setRoot(const std::string& contentDir);
    const std::string& root() const { return m_root; }

    // The file a path names, trying the extensions in order; empty when none exists.
    std::string resolve(const std::string& path, const std::vector<std::string>& extensions) const;
    bool exists(const std::string& path, const std::vector<std::string>& extensions) const {
        return !resolve(path, extensions).empty();
    }
    std::optional<std::string> readText(const std::string& path); // tries "", ".txt", ".json"
    std::optional<nlohmann::json> readJson(const std::string& path);
    static std::optional<std::string> readFile(const std::string& file);

    template <class T>
    std::shared_ptr<T> load(const std::string& path, bool quiet = false);
    template <class T>
    bool has(const std::string& path) const {
        return exists(path, T::resourceExtensions());
    }
    void clearCache() { m_cache.clear(); }

private:
    std::string m_root;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> m_cache;
    void missing(const std::string& path, bool quiet) const;
};

template <class T>
std::shared_ptr<T> Resources::load(const std::string& path, bool quiet) {
    auto key = std::make_pair(std::type_index(typeid(T)), path);
    auto it = m_cache.find(key);
    if (it != m_cache.end()) return std::static_pointer_cast<T>(it->second);
    std::string file = resolve(path, T::resourceExtensions());
    if (file.empty()) {
        missing(path, quiet);
        return nullptr;
    }
    std::shared_ptr<T> r = T::loadResource(*this, path, file);
    if (r) m_cache[key] = r; // failures are not cached, so a fixed file is picked up
    return r;
}

} // namespace plat
