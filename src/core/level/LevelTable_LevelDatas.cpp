/*
 * Turns the JSON of a level table into rows and maps level numbers onto them. loadResource reads
 * the document and passes it to fromJson, which fills each row through readMember and drops the
 * bad ones. A table is returned only if a row is left, and RowIndex relies on that when it divides
 * by the row count.
 */
#include "core/level/LevelTable_LevelDatas.h"

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/content/Resources.h"

namespace pipette {

namespace {

// Returns false only for a member of the wrong type; an absent one counts as read and leaves `out`
// at its default.
template <class T>
bool readMember(const nlohmann::json& row, const char* name, T& out) {
    auto it = row.find(name);
    if (it == row.end()) return true;
    if constexpr (std::is_same_v<T, bool>) {
        if (it->is_boolean()) out = it->get<bool>();
        else if (it->is_number_integer()) out = it->get<int>() != 0;
        else return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) return false;
        out = it->get<std::string>();
    } else {
        // A number written as 1.0 is parsed as floating point and refused.
        if (!it->is_number_integer()) return false;
        out = it->get<T>();
    }
    return true;
}

} // namespace

std::shared_ptr<LevelTable_LevelDatas> LevelTable_LevelDatas::loadResource(plat::Resources& resources,
                                                                           const std::string& path,
                                                                           const std::string&) {
    auto json = resources.readJson(path);
    if (!json) return nullptr;
    return fromJson(*json, path);
}

std::shared_ptr<LevelTable_LevelDatas> LevelTable_LevelDatas::fromJson(const nlohmann::json& json,
                                                                       const std::string& source) {
    auto rows = json.is_object() ? json.find("LevelDatas") : json.end();
    if (!json.is_object() || rows == json.end() || !rows->is_array()) {
        plat::Log::error("level table " + source + " has no LevelDatas array");
        return nullptr;
    }
    auto table = std::make_shared<LevelTable_LevelDatas>();
    for (size_t i = 0; i < rows->size(); ++i) {
        const nlohmann::json& r = (*rows)[i];
        LevelData d;
        bool ok = r.is_object() && readMember(r, "LevelID", d.LevelID) && readMember(r, "Name", d.Name) &&
                  readMember(r, "Guide", d.Guide) && readMember(r, "Challenge", d.Challenge) &&
                  readMember(r, "Key", d.Key) && readMember(r, "Bonus", d.Bonus);
        // A missing Name passes readMember but is caught here as empty. Dropping a row moves the
        // later ones up: if row 1 of three is bad, level 2 is the third row.
        if (!ok || d.Name.empty()) {
            plat::Log::error("level table " + source + ": row " + std::to_string(i) + " is unreadable, skipped");
            continue;
        }
        table->LevelDatas.push_back(std::move(d));
    }
    if (table->LevelDatas.empty()) {
        plat::Log::error("level table " + source + " holds no row");
        return nullptr;
    }
    return table;
}

int LevelTable_LevelDatas::RowIndex(int levelNumber) const {
    if (levelNumber < 1) return 0;
    // With 10 rows, level 10 gives 9 % 10 = 9 and level 11 gives 10 % 10 = 0.
    return (levelNumber - 1) % static_cast<int>(LevelDatas.size());
}

} // namespace pipette
