/*
 * Reads and writes the store's SQLite file on behalf of KeyValueStore. Opening makes the
 * connection, hands it to a StoreBackend that owns it from then on, and lets prepare() check the
 * file, create or verify the table, read the rows and prepare the write statements. Failures are
 * sorted into files that are not a store, which the caller may replace, and obstacles that may
 * pass. Afterwards each change binds and runs one prepared statement, alone or inside a
 * transaction held between begin() and commit(). A change that fails leaves its reason in
 * m_lastError.
 */
#include "platform/store/StoreBackend.h"

#include <sqlite3.h>

#include <algorithm>

#include "platform/base/Log.h"

namespace plat {
namespace {
// How long SQLite keeps retrying a lock held by another connection before the call fails as busy.
constexpr int kBusyTimeoutMs = 2000;

// Damage and foreign content mean the file is not ours to use; anything else (locks, access,
// I/O, memory) may pass, so the file is left where it is.
StoreBackend::Status classify(int rc) {
    // Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT. Without the mask such codes would fall to the default,
    // as prepare() turns extended codes on.
    switch (rc & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT: return StoreBackend::Status::NotAStore;
    default: return StoreBackend::Status::Unavailable;
    }
}

// The connection is null when SQLite could not allocate one; then only the generic text is
// available. The detail is added only when it says something more. Both are copied at once,
// because the next SQLite call may overwrite the message.
std::string describe(sqlite3* db, int rc) {
    std::string generic = sqlite3_errstr(rc), detail = db ? sqlite3_errmsg(db) : "";
    return detail.empty() || detail == generic ? generic : generic + " (" + detail + ")";
}

// These words are stored in the file and compared in prepare(). Changing one would make existing
// rows read as an unknown kind.
const char* kindName(KeyValueStore::Kind kind) {
    switch (kind) {
    case KeyValueStore::Kind::Int: return "int";
    case KeyValueStore::Kind::Float: return "float";
    case KeyValueStore::Kind::String: return "string";
    }
    return "";
}

// A statement that is finalized however the scope is left.
class Statement {
public:
    // A failed prepare leaves the statement null, which sqlite3_finalize accepts, so callers need
    // only check prepareResult() before stepping.
    Statement(sqlite3* db, const char* sql) { m_rc = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr); }
    ~Statement() { sqlite3_finalize(m_stmt); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int prepareResult() const { return m_rc; }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_rc;
};

// SQL NULL becomes an empty string. The text is fetched before its length because fetching may
// convert the value; using the length keeps embedded zero bytes.
std::string columnText(sqlite3_stmt* s, int column) {
    const unsigned char* text = sqlite3_column_text(s, column);
    return text ? std::string(reinterpret_cast<const char*>(text), sqlite3_column_bytes(s, column)) : std::string();
}
} // namespace

std::vector<std::string> StoreBackend::companionFiles(const std::string& file) {
    return {file + "-journal", file + "-wal", file + "-shm"};
}

StoreBackend::Status StoreBackend::open(const std::string& file, std::unique_ptr<StoreBackend>& backend,
                                        Entries& entries, std::string& problem) {
    backend.reset();
    entries.clear();
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem = describe(db, rc);
        // SQLite usually returns a handle even when opening fails, and it must be closed. The
        // message is read first, since it lives in that handle.
        sqlite3_close(db);
        return classify(rc);
    }
    // From here the object owns the connection, so every return below closes it. On failure that
    // happens before the caller gets to rename the file.
    std::unique_ptr<StoreBackend> b(new StoreBackend(db));
    Status status = b->prepare(entries, problem);
    if (status != Status::Opened) {
        // Rows may already have been read when a later step failed.
        entries.clear();
        return status;
    }
    backend = std::move(b);
    return Status::Opened;
}

// May return at any step without cleaning up, because the destructor releases whatever was
// prepared so far.
StoreBackend::Status StoreBackend::prepare(Entries& entries, std::string& problem) {
    sqlite3_extended_result_codes(m_db, 1);
    // Set before the first read, so that a file locked for a moment is waited for.
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    // FULL: the log is synced before a commit returns, so a set survives a killed process and a
    // lost battery alike.
    int rc = sqlite3_exec(m_db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        problem = describe(m_db, rc);
        return classify(rc);
    }

    // The first read of the file: a foreign or damaged file fails here or reports its damage.
    {
        Statement check(m_db, "PRAGMA integrity_check");
        if (check.prepareResult() != SQLITE_OK) {
            problem = describe(m_db, check.prepareResult());
            return classify(check.prepareResult());
        }
        rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) {
            problem = describe(m_db, rc);
            return classify(rc);
        }
        // An intact database gives the single row "ok". Otherwise the rows list problems, and the
        // first is enough to reject the file.
        std::string verdict = columnText(check.get(), 0);
        if (verdict != "ok") {
            // Keeps the problem on one log line.
            std::replace(verdict.begin(), verdict.end(), '\n', ' ');
            problem = "integrity check failed: " + verdict;
            return Status::NotAStore;
        }
    }

    // Schema: a new (empty) database gets the table; one that holds anything else is not a store.
    bool hasTable = false, hasOther = false;
    {
        Statement objects(m_db, "SELECT type, name FROM sqlite_master");
        if (objects.prepareResult() != SQLITE_OK) {
            problem = describe(m_db, objects.prepareResult());
            return classify(objects.prepareResult());
        }
        while ((rc = sqlite3_step(objects.get())) == SQLITE_ROW) {
            if (columnText(objects.get(), 0) == "table" && columnText(objects.get(), 1) == "entries")
                hasTable = true;
            else
                hasOther = true;
        }
        if (rc != SQLITE_DONE) {
            problem = describe(m_db, rc);
            return classify(rc);
        }
    }
    // A proper store also sets hasOther, because SQLite lists the automatic index of the TEXT
    // primary key. So other objects count against the file only when the table is absent; with
    // neither, the database is new.
    if (!hasTable && hasOther) {
        problem = "the database has no entries table";
        return Status::NotAStore;
    }
    if (!hasTable) {
        rc = sqlite3_exec(m_db, "CREATE TABLE entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)", nullptr,
                          nullptr, nullptr);
        if (rc != SQLITE_OK) {
            problem = describe(m_db, rc);
            return classify(rc);
        }
    } else {
        // Columns: cid, name, type, notnull, dflt_value, pk.
        Statement columns(m_db, "PRAGMA table_info(entries)");
        std::vector<std::string> names;
        bool keyIsPrimary = false;
        while (columns.prepareResult() == SQLITE_OK && (rc = sqlite3_step(columns.get())) == SQLITE_ROW) {
            names.push_back(columnText(columns.get(), 1));
            // The pk column is the 1-based position within the primary key, and 0 for columns
            // outside it.
            if (names.back() == "key" && sqlite3_column_int(columns.get(), 5) == 1) keyIsPrimary = true;
        }
        // When the prepare failed the loop never ran and rc still holds an older result, so the
        // two sources are told apart.
        if (columns.prepareResult() != SQLITE_OK || rc != SQLITE_DONE) {
            int failed = columns.prepareResult() != SQLITE_OK ? columns.prepareResult() : rc;
            problem = describe(m_db, failed);
            return classify(failed);
        }
        // The names must match exactly and in this order; an extra column also rejects the file.
        if (names != std::vector<std::string>{"key", "kind", "value"} || !keyIsPrimary) {
            problem = "the entries table does not have the columns (key PRIMARY KEY, kind, value)";
            return Status::NotAStore;
        }
    }

    {
        // The enclosing scope finalizes this SELECT before the journal mode changes below, which
        // SQLite refuses while another statement is reading.
        Statement rows(m_db, "SELECT key, kind, value FROM entries");
        if (rows.prepareResult() != SQLITE_OK) {
            problem = describe(m_db, rows.prepareResult());
            return classify(rows.prepareResult());
        }
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            sqlite3_stmt* s = rows.get();
            // SQLite allows NULL in a TEXT primary key. Such a row would otherwise read as the
            // empty key.
            if (sqlite3_column_type(s, 0) == SQLITE_NULL) continue;
            std::string key = columnText(s, 0), kind = columnText(s, 1);
            KeyValueStore::Entry e{KeyValueStore::Kind::Int};
            if (kind == "int") {
                // The value column has no declared type, so SQLite converts on reading: the text
                // 12 reads as 12 and NULL as 0.
                e.intValue = sqlite3_column_int64(s, 2);
            } else if (kind == "float") {
                e.kind = KeyValueStore::Kind::Float;
                e.floatValue = sqlite3_column_double(s, 2);
            } else if (kind == "string") {
                e.kind = KeyValueStore::Kind::String;
                e.stringValue = columnText(s, 2);
            } else {
                // One foreign row costs only itself; the rest of the player's data is good.
                Log::error("store " + std::string(sqlite3_db_filename(m_db, "main")) + ": entry \"" + key +
                           "\" has the unknown kind \"" + kind + "\" and is ignored");
                continue;
            }
            entries[key] = std::move(e);
        }
        // The loop ends on anything but a row. Only SQLITE_DONE means that all were read; a
        // partial map must not pass for the whole store.
        if (rc != SQLITE_DONE) {
            problem = describe(m_db, rc);
            return classify(rc);
        }
    }

    // Only now that the file is known to be ours may it be written. With a write-ahead log a set
    // costs one sync instead of four; where the log is not available SQLite keeps its rollback
    // journal, which is just as durable, only slower.
    sqlite3_exec(m_db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);

    // Prepared once, reused by every change.
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&m_put, "INSERT OR REPLACE INTO entries(key, kind, value) VALUES(?1, ?2, ?3)"},
        {&m_erase, "DELETE FROM entries WHERE key = ?1"},
        {&m_eraseAll, "DELETE FROM entries"},
    };
    for (auto& [stmt, sql] : statements) {
        rc = sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) {
            problem = describe(m_db, rc);
            return classify(rc);
        }
    }
    // SQLite falls back to reading when the file is write-protected, so opening succeeds and the
    // entries are usable, while later changes fail.
    if (sqlite3_db_readonly(m_db, "main") == 1)
        Log::error("store " + std::string(sqlite3_db_filename(m_db, "main")) +
                   " is read-only: changes will not be saved");
    return Status::Opened;
}

// Statements go first, as sqlite3_close refuses to close a connection that still has some. Those
// never prepared are null, which is harmless.
StoreBackend::~StoreBackend() {
    sqlite3_finalize(m_put);
    sqlite3_finalize(m_erase);
    sqlite3_finalize(m_eraseAll);
    sqlite3_close(m_db);
}

// None of the three statements returns rows, so SQLITE_DONE is the only success. The error is
// described before the reset, and the reset is needed after failures too, because a statement in
// progress cannot be bound again.
bool StoreBackend::run(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    bool ok = rc == SQLITE_DONE;
    if (!ok) m_lastError = describe(m_db, rc);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return ok;
}

// An existing row with this key is replaced, kind included. SQLITE_TRANSIENT makes SQLite copy the
// caller's text; the kind is a literal that outlives the statement and needs no copy.
bool StoreBackend::put(const std::string& key, const KeyValueStore::Entry& entry) {
    sqlite3_bind_text(m_put, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(m_put, 2, kindName(entry.kind), -1, SQLITE_STATIC);
    switch (entry.kind) {
    case KeyValueStore::Kind::Int: sqlite3_bind_int64(m_put, 3, entry.intValue); break;
    case KeyValueStore::Kind::Float: sqlite3_bind_double(m_put, 3, entry.floatValue); break;
    case KeyValueStore::Kind::String:
        sqlite3_bind_text(m_put, 3, entry.stringValue.data(), static_cast<int>(entry.stringValue.size()),
                          SQLITE_TRANSIENT);
        break;
    }
    return run(m_put);
}

bool StoreBackend::erase(const std::string& key) {
    sqlite3_bind_text(m_erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    return run(m_erase);
}

bool StoreBackend::eraseAll() { return run(m_eraseAll); }

bool StoreBackend::exec(const char* sql) {
    int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) m_lastError = describe(m_db, rc);
    return rc == SQLITE_OK;
}

// A plain BEGIN takes no lock yet, so a lock held elsewhere shows up at the first change and not
// here.
bool StoreBackend::begin() { return exec("BEGIN"); }

bool StoreBackend::commit() {
    if (exec("COMMIT")) return true;
    // Saved because a failing ROLLBACK would overwrite the reason the caller needs.
    std::string failure = m_lastError;
    // Some failures (a full disk) end the transaction themselves; then there is nothing to undo.
    if (!sqlite3_get_autocommit(m_db)) exec("ROLLBACK");
    m_lastError = failure;
    return false;
}

} // namespace plat
