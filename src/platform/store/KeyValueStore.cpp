/*
 * Keeps typed entries in an in-memory map that answers every read, and passes each change on to a
 * SQLite backend while one is open. Opening fills the map from the file, moves a damaged file
 * aside and tries once more, then repairs text that is not UTF-8. The setters meet in write(),
 * which changes the map first and the backend second, so a failed save is logged but the value
 * still reads back. Batches nest by a counter, and only the outermost one begins and commits a
 * transaction. A null backend means memory only.
 */
#include "platform/store/KeyValueStore.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/store/StoreBackend.h"

namespace plat {
namespace {
namespace fs = std::filesystem;

// Local time to the second, always 15 characters. Two calls within one second give the same text,
// so moveAside() still has to look for a free name.
std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Does not follow links, so a link whose target is gone still counts as a name in use. A failed
// lookup answers false instead of throwing.
bool exists(const std::string& file) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(file, ec));
}

// Moves a damaged store and its journals aside under one fresh name; empty when the store file
// could not be moved, in which case nothing may be written at its place.
std::string moveAside(const std::string& file, std::string& problem) {
    std::string base = file + ".corrupt-" + timestamp(), aside = base;
    // A second damaged file within the same second gets the suffix -2, the next one -3.
    for (int n = 2; exists(aside) && n < 1000; ++n) aside = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        problem = ec.message();
        return {};
    }
    // A journal left beside the old file would be replayed into the new one: it must go too.
    for (const std::string& companion : StoreBackend::companionFiles(file)) {
        if (!exists(companion)) continue;
        // The part after the store's own name is kept: for a.db, a.db-wal becomes the new name
        // plus -wal, so SQLite still finds the log beside the moved store.
        fs::rename(companion, aside + companion.substr(file.size()), ec);
        if (ec) {
            problem = "cannot move " + companion + ": " + ec.message();
            return {};
        }
    }
    return aside;
}
} // namespace

KeyValueStore::KeyValueStore(Engine&) {}
KeyValueStore::KeyValueStore() = default;
// Defined here because the header only declares StoreBackend, and unique_ptr needs the complete
// type to delete it.
KeyValueStore::~KeyValueStore() = default;

bool KeyValueStore::open(const std::string& file) {
    // The old store must be finished first: this commits its open batch and drops its connection
    // before the map is emptied.
    close();
    m_entries.clear();
    std::string problem;
    StoreBackend::Status status = StoreBackend::open(file, m_backend, m_entries, problem);
    if (status == StoreBackend::Status::NotAStore) {
        std::string moveProblem, aside = moveAside(file, moveProblem);
        if (aside.empty()) {
            Log::error("store " + file + " is damaged (" + problem + ") and cannot be moved aside (" + moveProblem +
                       "): starting empty, changes will not be saved");
            return false;
        }
        Log::error("store " + file + " is damaged (" + problem + "): moved aside as " + aside +
                   ", starting empty");
        // The damaged file is gone from this path, so this attempt creates a new store. There is
        // no third attempt: any result but Opened ends in the failure below.
        status = StoreBackend::open(file, m_backend, m_entries, problem);
    }
    if (status != StoreBackend::Status::Opened) {
        Log::error("cannot open the store " + file + ": " + problem + ": changes will not be saved");
        return false;
    }
    // Set only on success, and before repairText(), whose messages name the store.
    m_file = file;
    repairText();
    return true;
}

// Only string entries have a value to check, but keys are checked for every kind. A bad value is
// repaired in place; a bad key means a new map entry, as map keys cannot be changed.
void KeyValueStore::repairText() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        Entry& e = it->second;
        const bool badValue = e.kind == Kind::String && !Utf8::isValid(e.stringValue);
        const bool badKey = !Utf8::isValid(it->first);
        if (!badValue && !badKey) {
            ++it;
            continue;
        }
        if (badValue) e.stringValue = Utf8::repaired(e.stringValue);
        std::string key = badKey ? Utf8::repaired(it->first) : it->first;
        Log::error("store " + m_file + ": entry \"" + key +
                   "\" is not valid UTF-8: it reads with U+FFFD in place of the damaged bytes");
        if (!badKey) {
            ++it;
            continue;
        }
        // In memory only: the file keeps the row under its old key, as nothing of ours names it.
        // A repaired key that collides with a good one yields to it.
        m_entries.emplace(std::move(key), std::move(e));
        // Inserting into a std::map leaves other iterators valid, so the old entry can still be
        // erased here; erase returns the one after it.
        it = m_entries.erase(it);
    }
}

void KeyValueStore::close() {
    // A batch still open when the file goes is committed first: its changes were set.
    if (m_batchOpen && m_backend && !m_backend->commit())
        Log::error("store " + m_file + ": cannot save the batched changes: " + m_backend->lastError());
    // The depth stays as it is, because the StoreBatch objects still alive will each call
    // endBatch(). With this flag cleared those calls only count down.
    m_batchOpen = false;
    m_backend.reset();
    m_file.clear();
}

// A stored 3000000000 reads as 2147483647, the largest 32-bit int, instead of wrapping to a
// negative number.
int KeyValueStore::getInt(const std::string& key, int defaultValue) const {
    auto it = m_entries.find(key);
    if (it == m_entries.end() || it->second.kind != Kind::Int) return defaultValue;
    // Another writer may have left a 64-bit number; the nearest int is the honest answer.
    return static_cast<int>(std::clamp<int64_t>(it->second.intValue, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// Kinds are not converted: after setInt with 1, asking for a float with default 0.5 gives 0.5.
float KeyValueStore::getFloat(const std::string& key, float defaultValue) const {
    auto it = m_entries.find(key);
    if (it == m_entries.end() || it->second.kind != Kind::Float) return defaultValue;
    return static_cast<float>(it->second.floatValue);
}

std::string KeyValueStore::getString(const std::string& key, const std::string& defaultValue) const {
    auto it = m_entries.find(key);
    if (it == m_entries.end() || it->second.kind != Kind::String) return defaultValue;
    return it->second.stringValue;
}

void KeyValueStore::setInt(const std::string& key, int value) {
    Entry e{Kind::Int};
    e.intValue = value;
    write(key, e);
}

void KeyValueStore::setFloat(const std::string& key, float value) {
    Entry e{Kind::Float};
    e.floatValue = value;
    write(key, e);
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
    Entry e{Kind::String};
    e.stringValue = value;
    write(key, e);
}

// Ignores the kind, so this can be true while a getter of another kind returns its default.
bool KeyValueStore::has(const std::string& key) const { return m_entries.count(key) > 0; }

std::optional<KeyValueStore::Entry> KeyValueStore::entry(const std::string& key) const {
    auto it = m_entries.find(key);
    if (it == m_entries.end()) return std::nullopt;
    return it->second;
}

// Removing an absent key is no error: the DELETE then matches no row and still succeeds.
void KeyValueStore::remove(const std::string& key) {
    m_entries.erase(key);
    if (m_backend && !m_backend->erase(key))
        Log::error("store " + m_file + ": cannot remove \"" + key + "\": " + m_backend->lastError());
}

void KeyValueStore::clear() {
    m_entries.clear();
    if (m_backend && !m_backend->eraseAll()) Log::error("store " + m_file + ": cannot clear: " + m_backend->lastError());
}

nlohmann::json KeyValueStore::dump() const {
    // Starts as an object so that an empty store dumps as {} and not as null.
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [key, e] : m_entries) {
        switch (e.kind) {
        case Kind::Int: j[key] = e.intValue; break;
        case Kind::Float: j[key] = e.floatValue; break;
        case Kind::String: j[key] = e.stringValue; break;
        }
    }
    return j;
}

// The depth rises even without a backend, so that each endBatch() has its partner. With two nested
// batches the first call goes from 0 to 1 and begins the transaction; the second goes from 1 to 2
// and returns.
void KeyValueStore::beginBatch() {
    if (m_batchDepth++ > 0 || !m_backend) return;
    m_batchOpen = m_backend->begin();
    // The batch still counts, but its changes are now saved one by one.
    if (!m_batchOpen) Log::error("store " + m_file + ": cannot batch changes: " + m_backend->lastError());
}

// The inner of two batches goes from 2 to 1 and returns; the outer reaches 0 and commits. An
// unmatched call at depth 0 is ignored.
void KeyValueStore::endBatch() {
    if (m_batchDepth == 0 || --m_batchDepth > 0 || !m_batchOpen) return;
    m_batchOpen = false;
    if (m_backend && !m_backend->commit())
        Log::error("store " + m_file + ": cannot save the batched changes: " + m_backend->lastError());
}

// Replaces the whole entry, so setting a key with another kind changes its kind too.
void KeyValueStore::write(const std::string& key, const Entry& e) {
    // Memory first: the game reads what it set even when the disk refuses it.
    m_entries[key] = e;
    if (m_backend && !m_backend->put(key, e))
        Log::error("store " + m_file + ": cannot save \"" + key + "\": " + m_backend->lastError());
}

} // namespace plat
