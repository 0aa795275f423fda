#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace plat {

// The one place that speaks SQLite: the store file with its single table
//   entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)   kind: 'int', 'float' or 'string'
// Every change is its own transaction, synced (synchronous=FULL, write-ahead log) before the call
// returns, unless begin() opened one that holds the changes until commit(). Keys and values only
// ever travel as bound parameters.
class StoreBackend {
public:
    using Entries = std::map<std::string, KeyValueStore::Entry>;
    enum class Status {
        Opened,
        NotAStore,   // the file exists but is damaged or holds something else: the caller moves it aside
        Unavailable, // it cannot be used now (missing folder, no access, locked): it is left alone
    };

    // Opens or creates `file` and reads every entry into `entries`. On failure `backend` stays
    // empty and `problem` says why.
    static Status open(const std::string& file, std::unique_ptr<StoreBackend>& backend, Entries& entries,
                       std::string& problem);
    // Files SQLite may keep beside the store (journals); they belong to it when it is moved.
    static std::vector<std::string> companionFiles(const std::string& file);

    ~StoreBackend();
    StoreBackend(const StoreBackend&) = delete;
    StoreBackend& operator=(const StoreBackend&) = delete;

    // Each is one durable transaction; false when it failed, with the reason in lastError().
    bool put(const std::string& key, const KeyValueStore::Entry& entry);
    bool erase(const std::string& key);
    bool eraseAll();
    // One transaction around the changes until commit(), which syncs once. A failed commit
    // rolls the transaction back, so the connection is usable again.
    bool begin();
    bool commit();
    const std::string& lastError() const { return m_lastError; }

private:
    explicit StoreBackend(sqlite3* db) : m_db(db) {}
    Status prepare(Entries& entries, std::string& problem);
    bool run(sqlite3_stmt* statement);
    bool exec(const char* sql);

    sqlite3* m_db;
    sqlite3_stmt* m_put = nullptr;
    sqlite3_stmt* m_erase = nullptr;
    sqlite3_stmt* m_eraseAll = nullptr;
    std::string m_lastError;
};

} // namespace plat
