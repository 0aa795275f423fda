#pragma once
#include <memory>
#include <string>
#include <vector>

#include "framework/attributes/IntAttrValue.h"
#include "framework/attributes/IntListAttrValue.h"
#include "framework/profile/AttrName.h"
#include "rewards/skins/CarSkinInfo.h"

namespace pipette {

// The skin catalogue: the records of the skin table, which skins the player owns, the selected
// skin and the index of the picture frame around the painting. Reached through
// Game::SkinManager(); usable after Init(), which the play controller runs once at its creation.
class SkinManager {
public:
    static constexpr const char* TablePath = "Table/skin.0.json";

    std::vector<std::shared_ptr<CarSkinInfo>> SkinList; // table order
    IntAttrValue CurrentSkinId{AttrName::CurrentSkinId, 1};
    IntListAttrValue UnlockedSkin{AttrName::UnlockedSkin, ""}; // in unlock order
    IntAttrValue CurrentFrame{"CurrentFrame", 1};

    SkinManager() = default;
    SkinManager(const SkinManager&) = delete;
    SkinManager& operator=(const SkinManager&) = delete;

    // Reads the frame index, the table, the unlock list and the selection, in that order. Record
    // 0 and every record whose id is in the unlock list are unlocked; the selection is raised to
    // at least 1. A damaged table logs what is wrong and leaves the records that could be read.
    void Init();
    // Stores the id in the unlock list (again, if already there) and unlocks its record.
    void UnlockSkin(int skinId);

    std::shared_ptr<CarSkinInfo> GetSkinInfo(int id) const; // null when no record has the id
    std::shared_ptr<CarSkinInfo> GetCurrSkinInfo() const { return GetSkinInfo(CurrentSkinId.Value()); }

    // A skin can be offered as a reward while one is still locked; the offer is one of the locked
    // skins, uniformly at random, or null when none is left.
    bool HasVideoRewardSkin() const { return HasLockedSkin(); }
    std::shared_ptr<CarSkinInfo> GetRandVideoRewardSkin() const { return RandLockedSkin(); }
    bool HasChestRewardSkin() const { return HasLockedSkin(); }
    std::shared_ptr<CarSkinInfo> GetRandChestRewardSkin() const { return RandLockedSkin(); }

    // The records of a table text; problems are logged against `source`.
    static std::vector<std::shared_ptr<CarSkinInfo>> ParseTable(const std::string& text, const std::string& source);

private:
    bool HasLockedSkin() const;
    std::shared_ptr<CarSkinInfo> RandLockedSkin() const;
};

} // namespace pipette
