#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace plat {

class Engine;
class JsonPrefetch;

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
    ~Resources();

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
    // A content file read and parsed: nullopt when it cannot be read, a discarded tree when it is
    // not JSON. Every JSON loader comes here, so a tree parsed ahead is handed over to it.
    std::optional<nlohmann::json> parseJsonFile(const std::string& file);

    // The start-up's JSON parsed ahead: the files an earlier start listed (listFile, written by
    // saveJsonList) are parsed on a worker thread from now on, and from now on every JSON file
    // parsed is noted for the next start's list. A missing or damaged list only costs the head start.
    void prefetchJson(const std::string& listFile);
    // Writes the files noted since prefetchJson when they differ from the list read; the noting stops.
    void saveJsonList(const std::string& listFile);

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
    std::unique_ptr<JsonPrefetch> m_prefetch;
    std::vector<std::string> m_listed;  // what the earlier start's list held
    std::vector<std::string> m_noted;   // what this start parsed, in order
    std::set<std::string> m_notedNames; // the same, to note each once
    bool m_noting = false;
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
