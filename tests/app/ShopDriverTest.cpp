/*
 * Checks a bot's shop visit in two ways. The parameterised test runs it inside the process and
 * compares the visit's record with the coins, the skins and the ledger. The command-line test
 * seeds a store on disk, runs the real program and reads the state it dumps. In both, a purchase
 * enters the ledger as a negative payment, so the starting coins plus the ledger's sum must equal
 * the coins left.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/AutoplayBot.h"
#include "core/dropper/Dropper.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/store/KeyValueStore.h"
#include "rewards/shop/ShopScreen.h"
#include "rewards/skins/SkinManager.h"
#include "support/RunCommand.h"
#include "support/ScreensWorld.h"
#include "support/TempFolder.h"

namespace pipette {
namespace {

// The fields have to agree with each other: page -1 goes with paid 0, page 0 with 100 and page 1
// with 1000. With 300 coins, a purchase on page 0 leaves 200.
struct VisitCase {
    const char* name;
    int coins;
    std::vector<int> owned; // skins owned beforehand besides skin 1
    int page;               // where the driver buys; -1: nowhere
    int paid;
    bool picksAnother;      // an owned skin other than the winner is there to pick
};

class ShopDriverTest : public ::testing::TestWithParam<VisitCase> {};

// The driver's whole visit through the real screens: the brush button, the page the coins
// cover, the roulette, a pick and the close button, one press at a time.
TEST_P(ShopDriverTest, AVisitBuysWhereTheCoinsReachPicksASkinAndCloses) {
    const VisitCase& c = GetParam();
    test::ScreensWorld world;
    ASSERT_TRUE(world.settle());
    // Coins and skins are set before the bot exists, so its visit starts from this state.
    Game::User().Coins.Value(c.coins);
    for (int id : c.owned) Game::SkinManager().UnlockSkin(id);

    AutoplayBot visit(world.engine(), 0, OfferPolicy::Accept, true); // the visit alone, no level played
    // Twice the driver's own give-up limit, so a stuck visit can end by that limit first and show
    // up as unsuccessful.
    for (int i = 0; i < 2 * ShopDriver::kGiveUpFrames && !visit.finished(); ++i) world.frames(1);
    ASSERT_TRUE(visit.finished());
    EXPECT_TRUE(visit.succeeded());
    ASSERT_EQ(visit.shop().Visits().size(), 1u);
    const ShopDriver::Visit& v = visit.shop().Visits()[0];
    EXPECT_TRUE(v.closed);
    EXPECT_EQ(ShopScreen::Instance.get(), nullptr);
    EXPECT_EQ(v.level, 1);
    EXPECT_EQ(v.page, c.page);
    EXPECT_EQ(v.paid, c.paid);
    EXPECT_EQ(Game::User().Coins.Value(), c.coins - c.paid);
    if (c.page >= 0) {
        // Page 0 holds skins 2 to 9 and page 1 holds 10 to 18. The upper bound follows from the
        // page: 2 + 7 + 0 = 9 and 10 + 7 + 1 = 18, since the second page has one skin more.
        const int first = c.page == 0 ? 2 : 10;
        EXPECT_GE(v.won, first);
        EXPECT_LE(v.won, first + 7 + c.page);
        EXPECT_TRUE(Game::SkinManager().GetSkinInfo(v.won)->IsUnlock);
        ASSERT_EQ(visit.hand().payments().size(), 1u);
        EXPECT_EQ(visit.hand().payments()[0].screen, "shop");
        EXPECT_EQ(visit.hand().coinsPaid(), -c.paid) << "the ledger still adds up to the coins";
    } else {
        EXPECT_TRUE(visit.hand().payments().empty());
    }
    // A selected value of 0 means the visit made no pick. When there is one, it must differ from
    // the skin just won and end up as the current skin.
    if (c.picksAnother) {
        EXPECT_NE(v.selected, 0);
        EXPECT_NE(v.selected, v.won);
        EXPECT_EQ(Game::SkinManager().CurrentSkinId.Value(), v.selected);
    } else {
        EXPECT_EQ(v.selected, 0);
    }
    // No press of the visit is left over for the puzzle.
    world.frames(30);
    EXPECT_TRUE(world.play().Dropper->IsEmpty());
}

// The second and third cases differ only in skins 12 and 15. Owning all of page one gives nothing
// to pick after buying on page two, so a pick has to come from the page the driver is on. The last
// two cases show that too few coins stop the purchase but not the pick.
INSTANTIATE_TEST_SUITE_P(
    Visits, ShopDriverTest,
    ::testing::Values(VisitCase{"PageOne", 300, {}, 0, 100, true},
                      VisitCase{"PageTwoWhenPageOneIsOwned", 1200, {2, 3, 4, 5, 6, 7, 8, 9}, 1, 1000, false},
                      VisitCase{"PageTwoPicksAnOwnedOne", 1200, {2, 3, 4, 5, 6, 7, 8, 9, 12, 15}, 1, 1000, true},
                      VisitCase{"TooPoorToBuy", 50, {}, -1, 0, false}, VisitCase{"TooPoorButPicks", 50, {6}, -1, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

// --shop-visit on the command line: the visit comes first, then the bot plays its level.
TEST(ShopVisitCommandLine, TheVisitComesBeforeTheAutoplay) {
    test::TempFolder folder;
    std::filesystem::create_directories(folder.file("data"));
    {
        // The inner block ends this store's life before the game is started on the same database
        // file.
        plat::KeyValueStore store;
        ASSERT_TRUE(store.open(folder.file("data") + "/store.sqlite"));
        store.setInt("Coins", 500);
    }
    const std::string dump = folder.file("state.json");
    // The paths stand in single quotes because the command goes through a shell, where a space
    // would split them. The dump is read only after the run has returned its exit code.
    const test::CommandResult run = test::runCommand(std::string("SDL_AUDIODRIVER=dummy '") + PIPETTE_BINARY +
                                                     "' --headless --render none --seed 5 --shop-visit --autoplay 1 --data-dir '" +
                                                     folder.file("data") + "' --dump-state '" + dump + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("shop visit done: skin "), std::string::npos) << run.output;
    std::ifstream in(dump);
    // With exceptions turned off, a missing or broken dump gives a discarded value, which the
    // object check below reports as an ordinary failure.
    const nlohmann::json state = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["store"]["Page1BuyCount"], 1);
    EXPECT_EQ(state["store"]["LevelNum"], 2) << "and the bot solved level 1 after it";
    const nlohmann::json& paid = state["autoplay"]["payments"];
    ASSERT_FALSE(paid.empty());
    EXPECT_EQ(paid[0]["screen"], "shop");
    EXPECT_EQ(paid[0]["coins"], -100) << "the purchase is in the bot's ledger";
    // The sum is compared instead of a fixed 400, because the level played after the visit may add
    // payments of its own to the ledger.
    EXPECT_EQ(state["autoplay"]["coinsPaid"].get<int>() + 500, state["store"]["Coins"].get<int>())
        << "the ledger adds up to the coins the player has";
    EXPECT_FALSE(state["store"]["UnlockedSkin"].get<std::string>().empty());
}

} // namespace
} // namespace pipette
