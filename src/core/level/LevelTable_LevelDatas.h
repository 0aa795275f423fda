#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/level/LevelData.h"

namespace plat {
class Resources;
}

namespace pipette {

// A level table: the ordered rows of a data asset, row 0 being level 1. Stored as JSON,
//   {"LevelDatas": [{"LevelID": 1, "Name": "Level01", "Guide": 0, "Challenge": false,
//                    "Key": false, "Bonus": false}, ...]}
// A row that cannot be read is left out with an error line; missing members keep their defaults.
class LevelTable_LevelDatas {
public:
    static constexpr const char* PathA = "Table/LevelTable_LevelDatas_a";
    static constexpr const char* PathB = "Table/LevelTable_LevelDatas_b";

    std::vector<LevelData> LevelDatas;

    static std::vector<std::string> resourceExtensions() { return {".json", ""}; }
    static std::shared_ptr<LevelTable_LevelDatas> loadResource(plat::Resources& resources, const std::string& path,
                                                               const std::string& file);
    // Null (with an error line) when the document holds no usable row: a table must have one.
    static std::shared_ptr<LevelTable_LevelDatas> fromJson(const nlohmann::json& json, const std::string& source);

    // The row index of a 1-based level number: levels past the end start again from row 0. The
    // remainder keeps the sign of the dividend, so numbers below 1 are clamped to row 0 rather
    // than indexing before the table.
    int RowIndex(int levelNumber) const;
    const LevelData& Row(int levelNumber) const { return LevelDatas[static_cast<size_t>(RowIndex(levelNumber))]; }
};

} // namespace pipette
