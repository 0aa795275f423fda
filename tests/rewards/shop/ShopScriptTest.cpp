#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/store/KeyValueStore.h"
#include "support/RunCommand.h"
#include "support/TempFolder.h"

namespace {

// One run of the game binary on a data folder, driven by a script from tests/rewards/scripts;
// the state dump it writes at the end.
nlohmann::json RunShopScript(const pipette::test::TempFolder& folder, const std::string& script, int frames) {
    const std::string dump = folder.file(script + ".json");
    const std::string command = std::string("SDL_AUDIODRIVER=dummy '") + PIPETTE_BINARY +
                                "' --headless --render none --seed 3 --frames " + std::to_string(frames) + " --script '" + PIPETTE_TEST_SOURCE_DIR +
                                "/rewards/scripts/" + script + ".txt' --dump-state '" + dump + "' --data-dir '" +
                                folder.file("data") + "'";
    const pipette::test::CommandResult run = pipette::test::runCommand(command);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(dump);
    return nlohmann::json::parse(in, nullptr, false);
}

const nlohmann::json* DumpedObject(const nlohmann::json& state, const std::string& path) {
    for (const auto& o : state["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

// The game binary as a player's taps drive it, from a profile with 1000 coins: the shop is
// opened, a skin of page 1 bought, skin 1 picked again and the shop left by the back button. The
// store then holds exactly what the price table and the roulette say, and a second run of the
// binary on the same data opens the shop showing the bought skin as owned.
TEST(ShopScript, ABuyInTheShopIsStoredAndStillThereAfterARestart) {
    pipette::test::TempFolder folder;
    {
        std::filesystem::create_directories(folder.file("data"));
        plat::KeyValueStore store;
        ASSERT_TRUE(store.open(folder.file("data") + "/store.sqlite"));
        store.setInt("Coins", 1000);
    }
    const nlohmann::json bought = RunShopScript(folder, "shop-buy", 400);
    ASSERT_TRUE(bought.is_object());
    const nlohmann::json& store = bought["store"];
    EXPECT_EQ(store["Coins"], 900) << "page 1's first price";
    EXPECT_EQ(store["Page1BuyCount"], 1);
    EXPECT_EQ(store["Page2BuyCount"], 0);
    EXPECT_EQ(store["CurrentSkinId"], 1) << "skin 1 picked again after the purchase";
    const std::string won = store["UnlockedSkin"].get<std::string>();
    ASSERT_FALSE(won.empty());
    const int skin = std::stoi(won);
    EXPECT_GE(skin, 2);
    EXPECT_LE(skin, 9) << "a skin of page 1";
    EXPECT_EQ(won, std::to_string(skin)) << "one skin unlocked";

    int shopEvents = 0, purchases = 0;
    for (const auto& e : bought["analytics"]["events"]) {
        shopEvents += e.value("eventId", "") == "homepage:shop" ? 1 : 0;
        if (e.value("category", "") != "resource") continue;
        ++purchases;
        EXPECT_EQ(e["flow"], "sink");
        EXPECT_EQ(e["itemId"], "skin_" + std::to_string(skin));
        EXPECT_EQ(e["amount"], 100);
    }
    EXPECT_EQ(shopEvents, 1);
    EXPECT_EQ(purchases, 1);
    for (const auto& o : bought["objects"]) EXPECT_EQ(o["path"].get<std::string>().find("ShopScreen"), std::string::npos) << "closed";

    const nlohmann::json reopened = RunShopScript(folder, "shop-reopen", 60);
    ASSERT_TRUE(reopened.is_object());
    EXPECT_EQ(reopened["store"]["Coins"], 900);
    EXPECT_EQ(reopened["store"]["UnlockedSkin"], won);
    const std::string page = "UIRoot/Popup/ShopScreen/Room/Panel/Pages/PageRoot/Page1/";
    const nlohmann::json* icon = DumpedObject(reopened, page + "Item" + std::to_string(skin) + "/Icon");
    ASSERT_NE(icon, nullptr) << "the shop is open";
    EXPECT_EQ(icon->at("components")["UIImage"]["Sprite"], "CarSkinIcon/Car0" + std::to_string(skin));
    const nlohmann::json* frame = DumpedObject(reopened, page + "Item1/BgSelect");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->at("active"), true);
    EXPECT_EQ(DumpedObject(reopened, page + "Item" + std::to_string(skin) + "/BgSelect")->at("active"), false);
    EXPECT_EQ(reopened["store"]["Page1BuyCount"], 1);
}

} // namespace
