#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "app/AutoplayBot.h"
#include "core/dropper/Dropper.h"
#include "core/level/Level.h"
#include "core/level/PaintFloor.h"
#include "device/audio/AudioManager.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/utils/RandomTools.h"
#include "platform/anim/StateAnimator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundSource.h"
#include "platform/base/RandomSeed.h"
#include "platform/input/BackButton.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"
#include "rewards/shop/CarSkinItemUI.h"
#include "rewards/shop/ShopScreen.h"
#include "rewards/skins/SkinManager.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

constexpr const char* kBrush = "UIRoot/GameScreen/BottomBar/BtnSkin";
constexpr const char* kShop = "UIRoot/Popup/ShopScreen";
const std::string kPanel = std::string(kShop) + "/Room/Panel/";

// Seeds the shared random choices for one test and lets them go again after it.
struct ShopSeed {
    explicit ShopSeed(uint32_t seed) {
        plat::RandomSeed::fix(seed);
        RandomTools::ResetGenerator();
    }
    ~ShopSeed() {
        plat::RandomSeed::release();
        RandomTools::ResetGenerator();
    }
};

// The real game at level 1 with the shop opened by the brush button, as a player opens it. The
// profile can be prepared first (coins, unlocks, selection, purchase counts).
class ShopScreenTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.settle()); }

    ShopScreen* open() {
        world.tap(kBrush);
        world.frames(1); // once after creation
        return ShopScreen::Instance.get();
    }
    static std::string cellPath(int page, int k) {
        return kPanel + "Pages/PageRoot/Page" + std::to_string(page) + "/Item" + std::to_string(k);
    }
    CarSkinItemUI* cell(int page, int k) { return world.get<CarSkinItemUI>(cellPath(page, k)); }
    bool selected(int page, int k) { return cell(page, k)->BgSelect->activeSelf(); }
    // The cells of a page whose roulette highlight is on, by number.
    std::vector<int> highlighted(int page) {
        std::vector<int> on;
        for (int k = 1; k <= 9; ++k)
            if (cell(page, k)->BgRandoming->activeSelf()) on.push_back(k);
        return on;
    }
    plat::UIButton* buy(int page) { return world.get<plat::UIButton>(kPanel + "BtnBuy" + std::to_string(page)); }
    std::string price(int page) {
        return world.get<plat::UIText>(kPanel + "BtnBuy" + std::to_string(page) + "/Price/Cost")->text();
    }
    bool shown(const std::string& path) { return world.find(path)->activeInHierarchy(); }
    // Sounds of that name playing now.
    int playing(const std::string& clip) {
        int n = 0;
        for (auto& s : AudioManager::Instance->audioSourceList)
            if (s && s->enabled() && s->isPlaying() && s->clip() && s->clip()->name() == clip) ++n;
        return n;
    }
    std::vector<nlohmann::json> purchases() {
        std::vector<nlohmann::json> out;
        for (const auto& e : world.engine().service<plat::AnalyticsService>().events())
            if (e.value("category", "") == "resource" && e.value("itemType", "") == "skin") out.push_back(e);
        return out;
    }
    // Runs frames until the shop's roulette is over; false if it never ends.
    bool untilIdle(ShopScreen& shop, int limit = 900) {
        for (int i = 0; i < limit && shop.IsBusy(); ++i) world.frames(1);
        return !shop.IsBusy();
    }
    std::string model(ShopScreen& shop) {
        std::string names;
        for (plat::Transform* t : shop.CarRoot->transform().children())
            if (!t->object().isDestroyed()) names += t->object().name();
        return names;
    }
    SkinManager& skins() { return Game::SkinManager(); }
    IntAttrValue& coins() { return Game::User().Coins; }

    test::ScreensWorld world;
};

TEST_F(ShopScreenTest, AFreshProfileOpensOnPageOneWithSkinOneSelectedAtTheFirstPrice) {
    ShopScreen* shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(world.designEvents("homepage:shop"), 1) << "the brush button still reports the shop";
    EXPECT_EQ(shop->CurrentPage(), 0);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(selected(1, k), k == 1) << "cell " << k;
    EXPECT_TRUE(highlighted(1).empty());
    EXPECT_EQ(cell(1, 1)->Icon->sprite(), "CarSkinIcon/Car01");
    EXPECT_EQ(cell(1, 2)->Icon->sprite(), "UI/Sprites/ShopLocked");
    EXPECT_EQ(cell(2, 1)->SkinId(), 10) << "page 2 is a copy of the page holding records 9 to 17";
    EXPECT_TRUE(shown(kPanel + "BtnBuy1"));
    EXPECT_FALSE(shown(kPanel + "BtnBuy2"));
    EXPECT_EQ(price(1), std::to_string(shop->Page1Costs.at(0)));
    EXPECT_EQ(shop->CurrentBuyCost(), shop->Page1Costs.at(0));
    EXPECT_FALSE(buy(1)->interactable()) << "a fresh profile has no coins";
    EXPECT_FALSE(shown(kPanel + "Nav/BtnLastPage"));
    EXPECT_TRUE(shown(kPanel + "Nav/BtnNextPage"));
    EXPECT_EQ(world.get<plat::UIImage>(kPanel + "Nav/Point1")->color(), shop->PointOnColor);
    EXPECT_EQ(world.get<plat::UIImage>(kPanel + "Nav/Point2")->color(), shop->PointOffColor);
    EXPECT_EQ(model(*shop), "Car01");
    EXPECT_FLOAT_EQ(shop->Camera->transform().position().x, shop->CamX2);
    EXPECT_FALSE(shop->IsBusy());
    EXPECT_EQ(world.store().getInt("Page1BuyCount", -1), 0);
    EXPECT_EQ(world.store().getInt("Page2BuyCount", -1), 0);
}

TEST_F(ShopScreenTest, TheBrushOpensTheShopOnlyOverALevelInPlay) {
    world.play().EnterResultState(); // a solved level: the reward screens are coming
    world.tap(kBrush);
    world.frames(1);
    EXPECT_EQ(ShopScreen::Instance.get(), nullptr);
    EXPECT_EQ(world.designEvents("homepage:shop"), 1) << "the press is still reported";
    world.ui().ShowShopScreen();
    world.ui().ShowShopScreen();
    EXPECT_EQ(world.ui().Popup->transform().childCount(), 1) << "one shop at a time";
}

TEST_F(ShopScreenTest, ThePriceFollowsThePagesStoredCountAndStaysAtEntryEightPastIt) {
    struct Count {
        int stored;
        size_t entry;
    };
    // A damaged negative count reads as none.
    for (const Count& c : {Count{0, 0}, Count{3, 3}, Count{8, 8}, Count{9, 8}, Count{40, 8}, Count{-3, 0}}) {
        SCOPED_TRACE(c.stored);
        world.store().setInt("Page1BuyCount", c.stored);
        world.store().setInt("Page2BuyCount", c.stored);
        ShopScreen* shop = open();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(price(1), std::to_string(shop->Page1Costs.at(c.entry)));
        world.tap(kPanel + "Nav/BtnNextPage");
        world.seconds(0.3);
        EXPECT_EQ(price(2), std::to_string(shop->Page2Costs.at(c.entry)));
        EXPECT_EQ(shop->CurrentBuyCost(), shop->Page2Costs.at(c.entry));
        world.tap(kPanel + "BtnClose");
        ASSERT_EQ(ShopScreen::Instance.get(), nullptr);
    }
}

// A player's whole shopping: page 1 bought out, three skins of page 2, one of them picked, and
// the coins left short of page 2's next price. Every step spends what the tables say, and the
// store ends holding the skins in the order they were won.
TEST_F(ShopScreenTest, BuyingOutPageOneAndThenOnPageTwoSpendsWhatTheTablesSay) {
    ShopSeed seed(7);
    constexpr int kStart = 8000; // page 1's 3100 and page 2's first three (3750) leave 1150
    coins().Value(kStart);
    ShopScreen* shop = open();
    ASSERT_NE(shop, nullptr);
    int spent = 0;
    std::vector<int> won;
    auto buyOn = [&](int page, const std::vector<int>& costs, int n) {
        SCOPED_TRACE(testing::Message() << "page " << page << " purchase " << n);
        const std::string button = kPanel + "BtnBuy" + std::to_string(page);
        ASSERT_TRUE(shown(button));
        ASSERT_TRUE(buy(page)->interactable());
        EXPECT_EQ(price(page), std::to_string(costs[static_cast<size_t>(n)]));
        world.tap(button);
        spent += costs[static_cast<size_t>(n)];
        EXPECT_EQ(coins().Value(), kStart - spent) << "paid at the tap";
        EXPECT_EQ(world.store().getInt("Page" + std::to_string(page) + "BuyCount"), n + 1);
        ASSERT_TRUE(untilIdle(*shop));
        won.push_back(skins().CurrentSkinId.Value());
    };
    for (int n = 0; n < 8; ++n) buyOn(1, shop->Page1Costs, n);
    EXPECT_EQ(std::set<int>(won.begin(), won.end()), (std::set<int>{2, 3, 4, 5, 6, 7, 8, 9}))
        << "every purchase won a skin not owned before";
    EXPECT_FALSE(shown(kPanel + "BtnBuy1")) << "a page whose skins are all owned shows no buy button";

    world.tap(kPanel + "Nav/BtnNextPage");
    world.seconds(0.3);
    ASSERT_EQ(shop->CurrentPage(), 1);
    for (int n = 0; n < 3; ++n) buyOn(2, shop->Page2Costs, n);
    for (size_t i = 8; i < won.size(); ++i) EXPECT_GE(won[i], 10) << "page 2 hands out page 2's skins";

    // The first skin won on page 2 is picked again by its cell.
    const int picked = won[8];
    world.tap(cellPath(2, picked - 9));
    EXPECT_EQ(skins().CurrentSkinId.Value(), picked);

    std::string unlocked;
    for (int id : won) unlocked += (unlocked.empty() ? "" : "|") + std::to_string(id);
    EXPECT_EQ(world.store().getString("UnlockedSkin"), unlocked);
    EXPECT_EQ(world.store().getInt("CurrentSkinId"), picked);
    EXPECT_EQ(world.store().getInt("Coins"), kStart - spent);
    EXPECT_EQ(kStart - spent, 1150);
    const std::vector<nlohmann::json> bought = purchases();
    ASSERT_EQ(bought.size(), 11u);
    for (size_t i = 0; i < bought.size(); ++i) {
        const std::vector<int>& costs = i < 8 ? shop->Page1Costs : shop->Page2Costs;
        EXPECT_EQ(bought[i]["flow"], "sink");
        EXPECT_EQ(bought[i]["currency"], "gold");
        EXPECT_DOUBLE_EQ(bought[i]["amount"].get<double>(), costs[i < 8 ? i : i - 8]);
    }

    // 1150 coins do not reach page 2's next price of 2000: the button is dead and a tap on it
    // changes nothing.
    EXPECT_EQ(price(2), std::to_string(shop->Page2Costs.at(3)));
    EXPECT_FALSE(buy(2)->interactable());
    world.tap(kPanel + "BtnBuy2");
    world.seconds(0.5);
    EXPECT_FALSE(shop->IsBusy());
    EXPECT_EQ(world.store().getInt("Coins"), 1150);
    EXPECT_EQ(world.store().getInt("Page2BuyCount"), 3);
    EXPECT_EQ(world.store().getString("UnlockedSkin"), unlocked);
    EXPECT_EQ(purchases().size(), 11u);
}

TEST_F(ShopScreenTest, ASelectedSkinOnPageTwoOpensPageTwoShiftedByTheMargin) {
    skins().UnlockSkin(12);
    skins().CurrentSkinId.Value(12);
    ShopScreen* shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(shop->PageRoot->anchoredPosition().x, -shop->PageMargin) << "the template's pages start at 0";
    EXPECT_FLOAT_EQ(shop->Pages.at(1)->anchoredPosition().x - shop->Pages.at(0)->anchoredPosition().x, shop->PageMargin);
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(selected(2, k), k == 3) << "cell " << k;
    EXPECT_TRUE(shown(kPanel + "BtnBuy2"));
    EXPECT_FALSE(shown(kPanel + "BtnBuy1"));
    EXPECT_EQ(price(2), std::to_string(shop->Page2Costs.at(0)));
    EXPECT_TRUE(shown(kPanel + "Nav/BtnLastPage"));
    EXPECT_FALSE(shown(kPanel + "Nav/BtnNextPage"));
    EXPECT_EQ(model(*shop), "Car12");
    // Page 2's cells are where the window shows them: a tap on its second cell reaches it.
    world.tap(cellPath(2, 2)); // locked: nothing happens, but it got the tap
    EXPECT_EQ(skins().CurrentSkinId.Value(), 12);
}

TEST_F(ShopScreenTest, TheArrowsSlideThePagesBehindTheTouchMask) {
    ShopScreen* shop = open();
    ASSERT_NE(shop, nullptr);
    plat::UIRect* root = shop->PageRoot.get();
    const float rest = root->anchoredPosition().x;
    world.tap(kPanel + "Nav/BtnNextPage");
    EXPECT_TRUE(shop->IsBusy());
    EXPECT_EQ(playing(ShopScreen::PageSlideSound), 1);
    EXPECT_LT(root->anchoredPosition().x, rest);
    EXPECT_GT(root->anchoredPosition().x, rest - shop->PageMargin) << "on its way";
    world.tap(kPanel + "Nav/BtnNextPage"); // under the mask: no second slide
    world.seconds(0.2);
    EXPECT_FALSE(shop->IsBusy());
    EXPECT_FLOAT_EQ(root->anchoredPosition().x, rest - shop->PageMargin);
    EXPECT_EQ(shop->CurrentPage(), 1);
    EXPECT_TRUE(shown(kPanel + "BtnBuy2"));
    EXPECT_FALSE(shown(kPanel + "BtnBuy1"));
    EXPECT_EQ(world.get<plat::UIImage>(kPanel + "Nav/Point2")->color(), shop->PointOnColor);
    EXPECT_TRUE(shown(kPanel + "Nav/BtnLastPage"));
    EXPECT_FALSE(shown(kPanel + "Nav/BtnNextPage"));

    world.tap(kPanel + "Nav/BtnLastPage");
    world.seconds(0.3);
    EXPECT_FLOAT_EQ(root->anchoredPosition().x, rest);
    EXPECT_EQ(shop->CurrentPage(), 0);
    EXPECT_TRUE(shown(kPanel + "BtnBuy1"));
}

struct RouletteCase {
    uint32_t seed;
    int page;
    std::vector<int> owned; // cells of the page owned beforehand (besides skin 1's on page 1)
};

class ShopRouletteTest : public ShopScreenTest, public ::testing::WithParamInterface<RouletteCase> {};

// Frame by frame: the highlight moves RandomTurnCount + 1 times, only over the page's locked
// cells, never staying on a cell two turns running, each pause growing along the curve; the
// last highlighted cell is the one that unlocks, becomes the selection and is reported.
TEST_P(ShopRouletteTest, TheHighlightWandersOverLockedCellsAndTheLastOneWins) {
    const RouletteCase& c = GetParam();
    const int page = c.page;
    const int first = page == 1 ? 1 : 10; // skin id of the page's first cell
    for (int k : c.owned) skins().UnlockSkin(first + k - 1);
    coins().Value(5000);
    ShopSeed seed(c.seed);
    ShopScreen* shop = open();
    ASSERT_NE(shop, nullptr);
    if (page == 2) {
        world.tap(kPanel + "Nav/BtnNextPage");
        world.seconds(0.3);
    }
    std::set<int> locked;
    for (int k = 1; k <= 9; ++k)
        if (!cell(page, k)->IsUnlocked()) locked.insert(k);
    const int cost = shop->CurrentBuyCost();

    world.tap(kPanel + "BtnBuy" + std::to_string(page));
    std::vector<int> turns;    // the highlighted cell after each move
    std::vector<double> times; // when it moved
    int ticks = 0;
    bool wasTicking = false;
    const double start = world.engine().time().time();
    while (shop->IsBusy() && world.engine().time().time() - start < 15.0) {
        const std::vector<int> on = highlighted(page);
        if (!on.empty()) {
            ASSERT_EQ(on.size(), 1u) << "one highlight at a time";
            if (turns.empty() || turns.back() != on[0]) {
                turns.push_back(on[0]);
                times.push_back(world.engine().time().time());
            }
        }
        const bool ticking = playing(ShopScreen::RouletteSound) > 0;
        ticks += ticking && !wasTicking ? 1 : 0;
        wasTicking = ticking;
        EXPECT_EQ(price(page), std::to_string(cost)) << "the button keeps its price until the roulette is over";
        world.frames(1);
    }
    ASSERT_FALSE(shop->IsBusy());
    ASSERT_EQ(static_cast<int>(turns.size()), shop->RandomTurnCount + 1);
    EXPECT_EQ(ticks, shop->RandomTurnCount + 1);
    for (size_t i = 0; i < turns.size(); ++i) EXPECT_EQ(locked.count(turns[i]), 1u) << "turn " << i << " on an owned cell";
    // Each pause is the curve's, within a frame.
    for (size_t i = 1; i < times.size(); ++i) {
        const float t = static_cast<float>(i + 1) / static_cast<float>(shop->RandomTurnCount);
        const float pause = shop->RandomIntervalStart +
                            (shop->RandomIntervalEnd - shop->RandomIntervalStart) * shop->RandomIntervalCurve.evaluate(t);
        EXPECT_NEAR(times[i] - times[i - 1], pause, 1.5 / 60.0) << "pause before turn " << i + 1;
    }
    EXPECT_GT(times.back() - times[times.size() - 2], 2.0 * (times[1] - times[0])) << "the roulette slows down";

    const int winner = turns.back();
    EXPECT_TRUE(highlighted(page).empty());
    EXPECT_TRUE(cell(page, winner)->IsUnlocked());
    EXPECT_EQ(cell(page, winner)->Icon->sprite(), cell(page, winner)->Data->IconPath());
    EXPECT_TRUE(cell(page, winner)->Anim->object().activeSelf()) << "the unlock effect plays";
    EXPECT_EQ(skins().CurrentSkinId.Value(), first + winner - 1);
    EXPECT_EQ(world.store().getString("UnlockedSkin"), [&] {
        std::string s;
        for (int k : c.owned) s += std::to_string(first + k - 1) + "|";
        return s + std::to_string(first + winner - 1);
    }());
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(selected(page, k), k == winner);
    EXPECT_EQ(playing(ShopScreen::RewardSound), 1);
    const std::vector<nlohmann::json> bought = purchases();
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]["itemId"], "skin_" + std::to_string(first + winner - 1));
    EXPECT_DOUBLE_EQ(bought[0]["amount"].get<double>(), cost);
    EXPECT_TRUE(shop->IsSweeping()) << "the preview sweeps over to the new skin";
    world.seconds(0.5);
    EXPECT_EQ(model(*shop), cell(page, winner)->Data->Prefab);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopRouletteTest,
                         ::testing::Values(RouletteCase{1, 1, {}}, RouletteCase{2, 1, {}}, RouletteCase{3, 1, {2, 5, 9}},
                                           // two locked cells: the highlight can only swap between them
                                           RouletteCase{4, 1, {2, 3, 4, 5, 6, 7}}, RouletteCase{5, 2, {}},
                                           RouletteCase{6, 2, {1, 4, 8}}),
                         [](const auto& info) {
                             return "Seed" + std::to_string(info.param.seed) + "Page" + std::to_string(info.param.page) +
                                    "Owning" + std::to_string(info.param.owned.size());
                         });

TEST_F(ShopScreenTest, WithOneLockedSkinThereIsNoRouletteAndItUnlocksAfterAFifthOfASecond) {
    for (int id = 2; id <= 8; ++id) skins().UnlockSkin(id);
    coins().Value(5000);
    ShopScreen* shop = open();
    ASSERT_NE(shop, nullptr);
    world.tap(kPanel + "BtnBuy1");
    EXPECT_EQ(highlighted(1), (std::vector<int>{9})) << "highlighted at once";
    EXPECT_EQ(playing(ShopScreen::RouletteSound), 0);
    world.frames(8);
    EXPECT_FALSE(cell(1, 9)->IsUnlocked()); // 0.15 s after the tap's frame
    world.frames(4);
    EXPECT_TRUE(cell(1, 9)->IsUnlocked());
    EXPECT_EQ(skins().CurrentSkinId.Value(), 9);
    EXPECT_EQ(highlighted(1), (std::vector<int>{9})) << "its highlight stays on";
    EXPECT_EQ(playing(ShopScreen::RewardSound), 1);
    ASSERT_TRUE(untilIdle(*shop));
    EXPECT_FALSE(shown(kPanel + "BtnBuy1")) << "the page is all owned";
    EXPECT_EQ(purchases().size(), 1u);
}

TEST_F(ShopScreenTest, TappingALockedCellOrTheSelectedOneDoesNothingAndAnOwnedOneIsSelected) {
    skins().UnlockSkin(5);
    ShopScreen* shop = open();
    ASSERT_NE(shop, nullptr);
    for (int k : {2, 1}) {
        SCOPED_TRACE(k);
        world.tap(cellPath(1, k));
        EXPECT_EQ(skins().CurrentSkinId.Value(), 1);
        EXPECT_FALSE(shop->IsSweeping());
        EXPECT_EQ(playing(ShopScreen::SelectSound), 0);
        EXPECT_TRUE(selected(1, 1));
        EXPECT_FALSE(selected(1, k == 1 ? 2 : k));
    }
    world.tap(cellPath(1, 5));
    EXPECT_EQ(skins().CurrentSkinId.Value(), 5);
    EXPECT_EQ(world.store().getInt("CurrentSkinId"), 5);
    EXPECT_TRUE(selected(1, 5));
    EXPECT_FALSE(selected(1, 1));
    EXPECT_EQ(playing(ShopScreen::SelectSound), 1);
    // The sweep: out to CamX1, the model swapped out of sight, in again from CamX3 to rest.
    ASSERT_TRUE(shop->IsSweeping());
    EXPECT_EQ(model(*shop), "Car01");
    double farthest = 0.0;
    for (int i = 0; i < 30 && shop->IsSweeping(); ++i) {
        world.frames(1);
        const float x = shop->Camera->transform().position().x;
        if (std::abs(x - shop->CamX2) > std::abs(farthest - shop->CamX2)) farthest = x;
    }
    EXPECT_FALSE(shop->IsSweeping());
    EXPECT_EQ(model(*shop), "Car05");
    EXPECT_FLOAT_EQ(shop->Camera->transform().position().x, shop->CamX2);
    EXPECT_GT(std::abs(farthest - shop->CamX2), 0.5 * std::abs(shop->CamX1 - shop->CamX2));

    // A second pick during a sweep cuts it short and sweeps to the newest pick.
    world.tap(cellPath(1, 1));
    world.frames(3);
    world.tap(cellPath(1, 5));
    world.seconds(0.6);
    EXPECT_EQ(model(*shop), "Car05");
    EXPECT_FLOAT_EQ(shop->Camera->transform().position().x, shop->CamX2);
}

TEST_F(ShopScreenTest, TooFewCoinsLeaveTheButtonDeadAndATapChangesNothing) {
    coins().Value(99);
    ShopScreen* shop = open();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(buy(1)->interactable());
    world.tap(kPanel + "BtnBuy1");
    shop->OnClick100Buy(); // called by name, as content could: the coins still decide
    world.seconds(0.5);
    EXPECT_FALSE(shop->IsBusy());
    EXPECT_EQ(coins().Value(), 99);
    EXPECT_EQ(world.store().getInt("Coins"), 99);
    EXPECT_EQ(world.store().getInt("Page1BuyCount"), 0);
    EXPECT_TRUE(highlighted(1).empty());
    EXPECT_EQ(world.store().getString("UnlockedSkin"), "");
    EXPECT_TRUE(purchases().empty());
    EXPECT_EQ(playing(ShopScreen::RouletteSound), 0);

    // Exactly the price is enough; what is left after it is not.
    world.tap(kPanel + "BtnClose");
    coins().Value(100);
    shop = open();
    ASSERT_TRUE(buy(1)->interactable());
    world.tap(kPanel + "BtnBuy1");
    EXPECT_EQ(coins().Value(), 0);
    EXPECT_TRUE(buy(1)->interactable()) << "the button keeps its look while the roulette runs";
    ASSERT_TRUE(untilIdle(*shop));
    EXPECT_FALSE(buy(1)->interactable());
    EXPECT_EQ(price(1), std::to_string(shop->Page1Costs.at(1)));
}

TEST_F(ShopScreenTest, TheShopClosesByItsButtonOrTheBackButtonButNotDuringARoulette) {
    coins().Value(1000);
    // Where a finger reaches the region holding paint (with the shop up nothing reaches it).
    const auto paint = AutoplayBot::TapPoint(world.engine(), *world.play().Level->paintFloors.at(0));
    ASSERT_TRUE(paint);
    ShopScreen* shop = open();
    ASSERT_NE(shop, nullptr);
    // While it is open the puzzle under it takes no taps.
    world.tapAt(*paint);
    world.frames(30);
    EXPECT_TRUE(world.play().Dropper->IsEmpty());

    world.tap(kPanel + "BtnBuy1");
    auto& back = world.engine().service<plat::BackButton>();
    back.press();
    world.frames(2);
    shop->OnClickClose();
    world.frames(1);
    ASSERT_EQ(ShopScreen::Instance.get(), shop) << "a purchase is not abandoned half way";
    ASSERT_TRUE(untilIdle(*shop));
    EXPECT_EQ(purchases().size(), 1u);

    back.press();
    world.frames(2);
    EXPECT_EQ(ShopScreen::Instance.get(), nullptr);
    EXPECT_EQ(world.ui().Popup->transform().childCount(), 0);

    // Gone, it leaves the puzzle to the player; the brush opens a new one, and its button closes it.
    world.tapAt(*paint);
    world.frames(30);
    EXPECT_FALSE(world.play().Dropper->IsEmpty());
    ASSERT_NE(open(), nullptr);
    world.tap(kPanel + "BtnClose");
    world.frames(1);
    EXPECT_EQ(ShopScreen::Instance.get(), nullptr);
    back.press();
    world.frames(1); // nothing of the shop is left to answer it
}

} // namespace
} // namespace pipette
