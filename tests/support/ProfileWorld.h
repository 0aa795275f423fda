#pragma once
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/profile/Game.h"
#include "framework/utils/RandomTools.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreTestFolder.h"
#include "support/TestEngine.h"

namespace pipette::test {

// A world for profile tests: an engine on a manual clock stepping 1/60 s per frame, its store on
// a fresh SQLite file, and no service of Game left over from an earlier test.
class ProfileWorld {
public:
    ProfileWorld() {
        store().open(storeFile());
        Game::ResetServices();
        RandomTools::ResetGenerator();
    }
    ~ProfileWorld() {
        Game::ResetServices();
        RandomTools::ResetGenerator();
    }

    plat::KeyValueStore& store() { return engine.service<plat::KeyValueStore>(); }
    std::string storeFile() const { return folder.file("store.sqlite"); }
    // A new launch on the same file: what memory held is forgotten.
    void reopenStore() {
        store().close();
        store().open(storeFile());
        Game::ResetServices();
    }

    struct Row {
        std::string kind;
        nlohmann::json value;
        bool operator==(const Row& o) const { return kind == o.kind && value == o.value; }
    };
    // The rows of the store file, read by the sqlite3 tool as another program would.
    std::map<std::string, Row> fileRows() const {
        std::string out = sqliteTool("-json", "SELECT key, kind, value FROM entries");
        std::map<std::string, Row> rows;
        if (out.find_first_not_of(" \r\n") == std::string::npos) return rows;
        nlohmann::json j = nlohmann::json::parse(out, nullptr, false);
        if (!j.is_array()) {
            rows["<sqlite3 said>"] = {"error", out};
            return rows;
        }
        for (const auto& r : j) rows[r["key"].get<std::string>()] = {r["kind"].get<std::string>(), r["value"]};
        return rows;
    }
    // Writes the file with the sqlite3 tool while the game is not looking, then relaunches.
    void writeAsOtherProgram(const std::string& sql) {
        store().close();
        sqliteTool("", "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value); " + sql);
        reopenStore();
    }

    plat::test::StoreTestFolder folder;
    plat::test::TestEngine world;
    plat::Engine& engine = world.engine;

private:
    std::string sqliteTool(const std::string& mode, const std::string& sql) const {
        std::string command = "sqlite3 " + mode + " '" + storeFile() + "' \"" + sql + "\" 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return "(cannot run sqlite3)";
        std::string out;
        char buffer[256];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        pclose(pipe);
        return out;
    }
};

} // namespace pipette::test
