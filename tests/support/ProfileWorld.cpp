/*
 * Runs profile tests against a real SQLite file, resetting Game's services and the random
 * generator on the way in and out so that tests do not affect each other. Relaunches and outside
 * edits are imitated by closing the store, and the file is read back through the sqlite3 tool.
 */
#include "support/ProfileWorld.h"

#include "support/RunCommand.h"

namespace pipette::test {

ProfileWorld::ProfileWorld() {
    store().open(storeFile());
    Game::ResetServices();
    RandomTools::ResetGenerator();
}

ProfileWorld::~ProfileWorld() {
    // The engine and its store are still alive here, since members are destroyed after this body.
    Game::ResetServices();
    RandomTools::ResetGenerator();
}

void ProfileWorld::reopenStore() {
    store().close();
    store().open(storeFile());
    Game::ResetServices();
}

std::map<std::string, ProfileWorld::Row> ProfileWorld::fileRows() const {
    std::string out = sqliteTool(storeFile(), "SELECT key, kind, value FROM entries", "-json");
    std::map<std::string, Row> rows;
    // Blank output means no rows, not an error.
    if (out.find_first_not_of(" \r\n") == std::string::npos) return rows;
    nlohmann::json j = nlohmann::json::parse(out, nullptr, false);
    if (!j.is_array()) {
        // Output that is not a JSON array becomes a row of its own, so a failed comparison shows
        // what the tool said.
        rows["<sqlite3 said>"] = {"error", out};
        return rows;
    }
    for (const auto& r : j) rows[r["key"].get<std::string>()] = {r["kind"].get<std::string>(), r["value"]};
    return rows;
}

void ProfileWorld::writeAsOtherProgram(const std::string& sql) {
    // The store is closed first so the tool has the file to itself; reopening then drops what was
    // in memory.
    store().close();
    sqliteTool(storeFile(), "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value); " + sql);
    reopenStore();
}

} // namespace pipette::test
