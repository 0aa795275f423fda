// The level, skin and tutorial tables: the input stands in for all three files of a copy of the
// game's content, which are then read as the game reads them (the level table as a resource and
// row by row for every kind of level number, the skin catalogue through the skin manager's start
// with its store values, the tutorial settings with the level templates they name). A damaged
// table is error lines and the rows that could be read, never a crash.
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "FuzzFolder.h"
#include "FuzzGame.h"
#include "core/display/TutorialSettings.h"
#include "core/level/LevelTable_LevelDatas.h"
#include "framework/profile/Game.h"
#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Engine.h"
#include "rewards/skins/CarSkinInfo.h"
#include "rewards/skins/SkinManager.h"

namespace {

const pipette::fuzz::FuzzFolder& content() {
    static const pipette::fuzz::FuzzFolder folder;
    static const bool ready = [] {
        pipette::fuzz::registerGame();
        folder.mirror(PIPETTE_DEFAULT_CONTENT);
        return true;
    }();
    (void)ready;
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const pipette::fuzz::FuzzFolder& folder = content();
    folder.write(std::string(pipette::LevelTable_LevelDatas::PathA) + ".json", data, size);
    folder.write(pipette::SkinManager::TablePath, data, size);
    folder.write("Tutorial/TutorialSettings.json", data, size);

    plat::Engine engine;
    plat::Resources& resources = engine.service<plat::Resources>();
    resources.setRoot(folder.path());

    if (auto table = resources.load<pipette::LevelTable_LevelDatas>(pipette::LevelTable_LevelDatas::PathA)) {
        if (table->LevelDatas.empty()) std::abort(); // a table that loads has a row to play
        for (int level : {INT_MIN, -1, 0, 1, 2, 7, 1000, INT_MAX - 1, INT_MAX}) {
            const int row = table->RowIndex(level);
            if (row < 0 || static_cast<size_t>(row) >= table->LevelDatas.size()) std::abort();
            (void)table->Row(level).Name.size();
        }
    }

    pipette::Game::ResetServices();
    pipette::SkinManager& skins = pipette::Game::SkinManager();
    skins.Init();
    for (const auto& info : skins.SkinList)
        if (!info) std::abort();
    if (!skins.SkinList.empty() && !skins.SkinList[0]->IsUnlock) std::abort(); // the first skin is always owned
    (void)skins.GetCurrSkinInfo();
    if (skins.HasVideoRewardSkin()) {
        auto offer = skins.GetRandVideoRewardSkin();
        if (!offer || offer->IsUnlock) std::abort();
        skins.UnlockSkin(offer->SkinId);
    }

    if (auto tutorials = resources.load<pipette::TutorialSettings>("Tutorial/TutorialSettings"))
        for (const auto& t : tutorials->tutorials)
            if (!t.level) std::abort();
    pipette::Game::ResetServices();
    return 0;
}
