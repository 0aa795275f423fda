/*
 * Looks levels up by name or number in the shipped table A, whose row names are read from JSON
 * once and shared by all three functions.
 */
#include "support/LevelRows.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace pipette::test {
namespace {
const std::vector<std::string>& tableANames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        std::ifstream in(std::string(PIPETTE_DEFAULT_CONTENT) + "/Table/LevelTable_LevelDatas_a.json");
        // Parsing without exceptions: a missing or malformed file gives a non-object, and the list
        // stays empty.
        nlohmann::json table = nlohmann::json::parse(in, nullptr, false);
        if (table.is_object())
            for (const nlohmann::json& row : table["LevelDatas"]) out.push_back(row.value("Name", ""));
        return out;
    }();
    return names;
}
} // namespace

int levelRowA(const std::string& name) {
    const auto& names = tableANames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i) + 1;
    ADD_FAILURE() << name << " is not in table A";
    return 0;
}

std::string levelNameA(int level) {
    const auto& names = tableANames();
    if (names.empty() || level < 1) return {};
    // With 10 rows, level 11 gives 10 % 10 = 0, the first row again.
    return names[static_cast<size_t>(level - 1) % names.size()];
}

int levelRowsA() { return static_cast<int>(tableANames().size()); }

} // namespace pipette::test
