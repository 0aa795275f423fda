/*
 * Holds the skin catalogue and keeps its unlock flags in step with the stored set of unlocked ids.
 * Init reads the table, merges the stored unlocks into the records and then settles the selected
 * skin; lookups and random draws work on the merged flags. Other code should unlock through
 * UnlockSkin, which updates both the set and the record.
 */
#include "rewards/skins/SkinManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "framework/utils/RandomTools.h"
#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Engine.h"

namespace pipette {

std::vector<std::shared_ptr<CarSkinInfo>> SkinManager::ParseTable(const std::string& text, const std::string& source) {
    std::vector<std::shared_ptr<CarSkinInfo>> records;
    // With exceptions switched off, bad JSON comes back as a discarded value, which the next test
    // catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        plat::Log::error("skin table " + source + ": not valid JSON; the catalogue is empty");
        return records;
    }
    if (!doc.is_array()) {
        plat::Log::error("skin table " + source + ": not a JSON array; the catalogue is empty");
        return records;
    }
    // A skipped element closes the gap in the list but not in the messages: if element 1 is no
    // object, element 2 becomes SkinList[1] and is still reported as record 2. The shop places
    // skins by list position.
    for (size_t i = 0; i < doc.size(); ++i) {
        const std::string where = "skin table " + source + " record " + std::to_string(i);
        if (!doc[i].is_object()) {
            plat::Log::error(where + ": not an object, skipped");
            continue;
        }
        records.push_back(std::make_shared<CarSkinInfo>(CarSkinInfo::FromJson(doc[i], where)));
    }
    return records;
}

void SkinManager::Init() {
    CurrentFrame.Init();

    // Cleared first, so a failed load leaves an empty catalogue and not the records of an earlier
    // one.
    SkinList.clear();
    plat::Resources& resources = plat::Engine::current().service<plat::Resources>();
    std::string file = resources.resolve(TablePath, {""});
    std::optional<std::string> text = file.empty() ? std::nullopt : plat::Resources::readFile(file);
    if (file.empty())
        plat::Log::error(std::string("skin table ") + TablePath + ": not found; the catalogue is empty");
    else if (!text)
        plat::Log::error(std::string("skin table ") + TablePath + ": cannot be read; the catalogue is empty");
    else
        SkinList = ParseTable(*text, TablePath);

    // Must precede the loop, which asks the set about each record.
    UnlockedSkin.Init();
    for (size_t i = 0; i < SkinList.size(); ++i) {
        CarSkinInfo& info = *SkinList[i];
        info.Init();
        // The first record is owned without being in the stored set, so a new player has a skin to
        // use. The flag is never cleared here.
        if (i == 0 || UnlockedSkin.Contains(info.SkinId)) info.IsUnlock = true;
    }

    CurrentSkinId.Init();
    // A stored id below 1 is raised to 1; larger ids are kept without checking that the catalogue
    // has them.
    CurrentSkinId.Value(std::max(CurrentSkinId.Value(), 1));
}

// The id is stored even if the catalogue has no such record; only the flag update needs one.
void SkinManager::UnlockSkin(int skinId) {
    UnlockedSkin.Add(skinId);
    if (auto info = GetSkinInfo(skinId)) info->IsUnlock = true;
}

// Searches in table order, so the first of two records with the same id wins. Returns null for an
// unknown id.
std::shared_ptr<CarSkinInfo> SkinManager::GetSkinInfo(int id) const {
    for (const auto& info : SkinList)
        if (info->SkinId == id) return info;
    return nullptr;
}

// False for an empty catalogue as well.
bool SkinManager::HasLockedSkin() const {
    return std::any_of(SkinList.begin(), SkinList.end(), [](const auto& info) { return !info->IsUnlock; });
}

std::shared_ptr<CarSkinInfo> SkinManager::RandLockedSkin() const {
    std::vector<std::shared_ptr<CarSkinInfo>> locked;
    for (const auto& info : SkinList)
        if (!info->IsUnlock) locked.push_back(info);
    // Checked before the draw, so PickRandomOne gets at least one candidate; callers receive null
    // once everything is unlocked.
    if (locked.empty()) return nullptr;
    return RandomTools::PickRandomOne(locked);
}

} // namespace pipette
