#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace plat {

class Engine;
class StoreBackend;

// The player's persistent key-value entries (int, float, string), one SQLite file in the data
// folder: table entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value) with kind 'int', 'float'
// or 'string'. Reads come from memory; every set is durable when it returns, except inside a
// StoreBatch, whose changes become durable together when it ends. Until open() the store lives
// in memory only. A file that is not a valid store is renamed aside
// ("<file>.corrupt-<timestamp>"), an error is logged and the store starts empty. Keys and string
// values that are not UTF-8 (another writer's) are repaired in memory as the file is read, with a
// warning each.
class KeyValueStore {
public:
    enum class Kind { Int, Float, String };
    struct Entry {
        Kind kind;
        int64_t intValue = 0;
        double floatValue = 0.0;
        std::string stringValue;
    };

    explicit KeyValueStore(Engine& engine);
    KeyValueStore();
    ~KeyValueStore();

    // Replaces what memory holds with the file's entries (creating the file if needed). False when
    // the file cannot be used (it is left untouched and the store goes on in memory only).
    bool open(const std::string& file);
    void close(); // the entries stay in memory; later changes are not saved
    bool isOpen() const { return m_backend != nullptr; }
    const std::string& file() const { return m_file; }

    // A getter of the wrong kind answers its default, as the stored value is not of that kind.
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = "") const;
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    bool has(const std::string& key) const;
    std::optional<Entry> entry(const std::string& key) const;
    void remove(const std::string& key);
    void clear();

    const std::map<std::string, Entry>& entries() const { return m_entries; }
    nlohmann::json dump() const; // {"key": value, ...}

private:
    friend class StoreBatch;
    void beginBatch();
    void endBatch();
    void write(const std::string& key, const Entry& e);
    void repairText();
    std::map<std::string, Entry> m_entries;
    std::unique_ptr<StoreBackend> m_backend;
    std::string m_file;
    int m_batchDepth = 0;
    bool m_batchOpen = false; // the backend holds an open transaction
};

} // namespace plat
