#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/profile/Game.h"
#include "framework/utils/RandomTools.h"
#include "platform/store/KeyValueStore.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

namespace pipette::test {

// A world for profile tests: an engine on a manual clock stepping 1/60 s per frame, its store on
// a fresh SQLite file, and no service of Game left over from an earlier test.
class ProfileWorld {
public:
    ProfileWorld();
    ~ProfileWorld();

    plat::KeyValueStore& store() { return engine.service<plat::KeyValueStore>(); }
    std::string storeFile() const { return folder.file("store.sqlite"); }
    // A new launch on the same file: what memory held is forgotten.
    void reopenStore();

    struct Row {
        std::string kind;
        nlohmann::json value;
        bool operator==(const Row& o) const { return kind == o.kind && value == o.value; }
    };
    // The rows of the store file, read by the sqlite3 tool as another program would.
    std::map<std::string, Row> fileRows() const;
    // Writes the file with the sqlite3 tool while the game is not looking, then relaunches.
    void writeAsOtherProgram(const std::string& sql);

    TempFolder folder;
    TestEngine world;
    plat::Engine& engine = world.engine;
};

} // namespace pipette::test
