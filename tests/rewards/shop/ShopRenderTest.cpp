#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtx/string_cast.hpp>
#include <string>

#include "ads/banner/UIBanner.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/render/Image.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"
#include "rewards/shop/CarSkinItemUI.h"
#include "rewards/shop/ShopScreen.h"
#include "rewards/skins/SkinManager.h"
#include "support/PixelChecks.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

using test::brightness;
using test::countNear;
using test::near;

const std::string kShopPanel = "UIRoot/Popup/ShopScreen/Room/Panel/";

std::string ShopCell(int page, int k) {
    return kShopPanel + "Pages/PageRoot/Page" + std::to_string(page) + "/Item" + std::to_string(k);
}

// Pixels in a screen rectangle (shrunk by `inset` on each side) for which `keep` holds.
template <class F>
int CountIn(const plat::Image& img, plat::ScreenRect r, int inset, F keep) {
    int n = 0;
    for (int y = static_cast<int>(r.min.y) + inset; y < static_cast<int>(r.max.y) - inset; ++y)
        for (int x = static_cast<int>(r.min.x) + inset; x < static_cast<int>(r.max.x) - inset; ++x)
            n += keep(img.at(x, y)) ? 1 : 0;
    return n;
}

bool CarRed(glm::u8vec4 p) { return p.r > 150 && p.r > 2 * p.g && p.r > 2 * p.b; }

// The shop as the player sees it, rendered offscreen on a phone; set PIPETTE_SCREENSHOT_DIR to
// keep the pictures (shop-page1.png, shop-page2.png, shop-slide.png, shop-roulette.png,
// shop-preview.png and the same at 405 x 720 with "-small").
class ShopRenderTest : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.opened) << "no OpenGL ES context for offscreen rendering";
        ASSERT_TRUE(world.settle());
    }
    ShopScreen* open() {
        world.tap("UIRoot/GameScreen/BottomBar/BtnSkin");
        world.seconds(0.4); // the panel's pop
        return ShopScreen::Instance.get();
    }
    plat::Image shot(const std::string& name) {
        const bool small = GetParam().x < 1000;
        return world.shot((name + (small ? "-small" : "") + ".png").c_str());
    }
    plat::ScreenRect rect(const std::string& path) { return world.get<plat::UIRect>(path)->screenRect(); }
    // Pixels for a distance in UI units (the layout is 720 units wide on every phone here).
    int px(float units) const { return static_cast<int>(units * static_cast<float>(GetParam().x) / 720.0f + 0.5f); }
    glm::ivec2 centre(const std::string& path) { return world.centre(path); }

    test::ScreensWorld world{1, true, nullptr, {}, GetParam()};
};

TEST_P(ShopRenderTest, EveryLabelFitsItsBox) {
    Game::User().Coins.Value(123456);
    ShopScreen* shop = open();
    ASSERT_NE(shop, nullptr);
    // The widest prices the tables hold on both buttons.
    for (int page = 0; page < 2; ++page) {
        const auto& costs = page == 0 ? shop->Page1Costs : shop->Page2Costs;
        shop->BtnBuyCostTexts.at(static_cast<size_t>(page))->setText(std::to_string(*std::max_element(costs.begin(), costs.end())));
        shop->BtnBuys.at(static_cast<size_t>(page))->object().setActive(true);
    }
    int labels = 0;
    for (plat::UIText* text : shop->object().getComponentsInChildren<plat::UIText>()) {
        const glm::vec2 box = text->rect()->rectSize();
        SCOPED_TRACE(text->object().path() + " \"" + text->text() + "\"");
        EXPECT_LE(text->preferredWidth(), box.x);
        EXPECT_LE(text->preferredHeight(), box.y);
        ++labels;
    }
    EXPECT_GE(labels, 8);
}

TEST_P(ShopRenderTest, PageOneShowsThePreviewTheCellsAndTheBuyButton) {
    ShopScreen* shop = open();
    ASSERT_NE(shop, nullptr);
    plat::Image img = shot("shop-page1");
    glm::ivec2 panel = centre(kShopPanel + "Nav");
    EXPECT_TRUE(near(img.at(panel.x, panel.y - px(40)), 0xFFF9F0)) << glm::to_string(img.at(panel.x, panel.y - px(40)));
    // The preview shows the red car of skin 1 over its backdrop.
    const plat::ScreenRect view = rect(kShopPanel + "Preview/View");
    EXPECT_GT(CountIn(img, view, 4, CarRed), px(30) * px(30));
    EXPECT_TRUE(near(img.at(static_cast<int>(view.min.x) + px(20), static_cast<int>(view.max.y) - px(20)), 0xECF2F1));
    // Cell 1 holds the red car icon and wears the teal frame; cell 2 the grey locked picture.
    const plat::ScreenRect first = rect(ShopCell(1, 1));
    EXPECT_GT(CountIn(img, first, px(8), CarRed), px(12) * px(12));
    const glm::ivec2 c1 = centre(ShopCell(1, 1));
    EXPECT_TRUE(near(img.at(c1.x, static_cast<int>(first.max.y) + px(3)), 0x2EC4B6, 20)) << "the selection frame";
    EXPECT_EQ(CountIn(img, rect(ShopCell(1, 2)), px(8), CarRed), 0);
    EXPECT_GT(countNear(img, centre(ShopCell(1, 2)), px(20), 0xCCC2B5, 20), px(12) * px(12)) << "the grey car";
    // The buy button: pale teal without coins, its price in ink on the white pill, a gold coin.
    const glm::ivec2 price = centre(kShopPanel + "BtnBuy1/Price/Cost");
    EXPECT_GT(countNear(img, price, px(16), 0x3B3355), px(8) * px(8));
    const glm::ivec2 coin = centre(kShopPanel + "BtnBuy1/Price/Coin");
    EXPECT_GT(int(img.at(coin.x - px(16), coin.y).r), 220);
    const glm::ivec2 button = centre(kShopPanel + "BtnBuy1");
    const glm::u8vec4 pale = img.at(button.x - px(170), button.y);

    // With coins the button is full teal.
    Game::User().Coins.Value(500);
    shop->RefreshBuyBtn();
    img = shot("shop-page1-coins");
    EXPECT_TRUE(near(img.at(button.x - px(170), button.y), 0x2EC4B6)) << glm::to_string(img.at(button.x - px(170), button.y));
    EXPECT_GT(brightness(pale), brightness(img.at(button.x - px(170), button.y)) + 60) << "short of coins it is paler";
}

TEST_P(ShopRenderTest, PageTwoSlidesInThroughTheWindow) {
    ShopScreen* shop = open();
    ASSERT_NE(shop, nullptr);
    const plat::ScreenRect window = rect(kShopPanel + "Pages");
    world.tap(kShopPanel + "Nav/BtnNextPage");
    world.frames(4); // half way
    plat::Image img = shot("shop-slide");
    // Nothing of either page shows outside the window: the panel's cream lies on both sides of it.
    const int mid = static_cast<int>((window.min.y + window.max.y) * 0.5f);
    for (int dx : {px(3), px(8)}) {
        const glm::ivec2 left(static_cast<int>(window.min.x) - dx, mid), right(static_cast<int>(window.max.x) + dx, mid);
        EXPECT_TRUE(near(img.at(left.x, left.y), 0xFFF9F0)) << glm::to_string(img.at(left.x, left.y));
        EXPECT_TRUE(near(img.at(right.x, right.y), 0xFFF9F0)) << glm::to_string(img.at(right.x, right.y));
    }
    world.seconds(0.3);
    img = shot("shop-page2");
    EXPECT_EQ(shop->CurrentPage(), 1);
    // Page 2: nine locked cells in place of page 1's, the coral button, the second dot lit.
    for (int k : {1, 5, 9}) EXPECT_GT(countNear(img, centre(ShopCell(2, k)), px(20), 0xCCC2B5, 20), px(12) * px(12)) << "cell " << k;
    EXPECT_EQ(CountIn(img, window, 0, CarRed), 0) << "skin 1's cell has gone";
    const glm::ivec2 button = centre(kShopPanel + "BtnBuy2");
    EXPECT_GT(int(img.at(button.x - px(170), button.y).r), 240) << glm::to_string(img.at(button.x - px(170), button.y));
    EXPECT_TRUE(near(img.at(centre(kShopPanel + "Nav/Point2").x, centre(kShopPanel + "Nav/Point2").y), 0x2EC4B6, 20));
}

TEST_P(ShopRenderTest, TheRouletteLightsOneLockedCellInGold) {
    Game::User().Coins.Value(1000);
    ShopScreen* shop = open();
    ASSERT_NE(shop, nullptr);
    world.tap(kShopPanel + "BtnBuy1");
    world.seconds(1.2);
    int lit = 0;
    for (int k = 1; k <= 9; ++k)
        if (world.get<CarSkinItemUI>(ShopCell(1, k))->BgRandoming->activeSelf()) lit = k;
    ASSERT_GT(lit, 1);
    plat::Image img = shot("shop-roulette");
    const plat::ScreenRect cell = rect(ShopCell(1, lit));
    const glm::ivec2 c = centre(ShopCell(1, lit));
    EXPECT_TRUE(near(img.at(c.x, static_cast<int>(cell.max.y) + px(5)), 0xFFC23C, 20)) << glm::to_string(img.at(c.x, static_cast<int>(cell.max.y) + px(5)));
    const int other = lit == 2 ? 3 : 2;
    const plat::ScreenRect otherCell = rect(ShopCell(1, other));
    EXPECT_FALSE(near(img.at(centre(ShopCell(1, other)).x, static_cast<int>(otherCell.max.y) + px(5)), 0xFFC23C, 40));
}

TEST_P(ShopRenderTest, ThePreviewShowsTheModelOfTheSelectedSkin) {
    Game::SkinManager().UnlockSkin(5);
    ShopScreen* shop = open();
    ASSERT_NE(shop, nullptr);
    const plat::ScreenRect view = rect(kShopPanel + "Preview/View");
    plat::Image before = shot("shop-preview-1");
    world.tap(ShopCell(1, 5));
    world.frames(6); // the camera is out at CamX1: the old car has left the picture
    plat::Image away = shot("shop-preview-sweep");
    world.seconds(0.5);
    plat::Image after = shot("shop-preview");
    EXPECT_GT(CountIn(before, view, 4, CarRed), px(30) * px(30));
    EXPECT_LT(CountIn(away, view, 4, CarRed), CountIn(before, view, 4, CarRed) / 2);
    EXPECT_EQ(CountIn(after, view, 4, CarRed), 0) << "skin 5 is not red";
    int changed = 0;
    for (int y = static_cast<int>(view.min.y); y < static_cast<int>(view.max.y); ++y)
        for (int x = static_cast<int>(view.min.x); x < static_cast<int>(view.max.x); ++x)
            changed += brightness(before.at(x, y)) != brightness(after.at(x, y)) ? 1 : 0;
    EXPECT_GT(changed, px(40) * px(40));
    // The new car stands where the old one stood: its pixels differ from the backdrop in the middle.
    const glm::ivec2 mid = centre(kShopPanel + "Preview/View");
    EXPECT_FALSE(near(after.at(mid.x, mid.y), 0xECF2F1, 12)) << glm::to_string(after.at(mid.x, mid.y));
}

// With the banner strip up (the remote banner setting on), the panel keeps between the coin
// counter and the strip, made smaller where the phone is short.
TEST_P(ShopRenderTest, ThePanelKeepsClearOfTheBannerStripAndTheCoinCounter) {
    ShopScreen* shop = open();
    ASSERT_NE(shop, nullptr);
    plat::SceneObject* area = world.find("UIRoot/BannerArea");
    UIBanner* strip = world.get<UIBanner>("UIRoot/BannerArea/UIBanner");
    ASSERT_TRUE(area && strip && strip->rectTransform);
    area->setActive(true);
    strip->rectTransform->setSizeDelta({strip->rectTransform->sizeDelta().x, 171.0f}); // a 60-point banner on this phone
    world.frames(2);
    plat::Image img = shot("shop-banner");
    const plat::ScreenRect bar = rect("UIRoot/BannerArea/UIBanner");
    const plat::ScreenRect buy = rect(kShopPanel + "BtnBuy1");
    const plat::ScreenRect panel = rect("UIRoot/Popup/ShopScreen/Room/Panel");
    const plat::ScreenRect coins = rect("UIRoot/CoinLayer/SafeArea/CoinUI");
    EXPECT_GT(buy.min.y, bar.max.y);
    EXPECT_GT(panel.min.y, bar.max.y);
    EXPECT_LT(panel.max.y, coins.min.y + px(20)) << "the coin counter stays readable";
    const glm::ivec2 button = centre(kShopPanel + "BtnBuy1");
    EXPECT_TRUE(near(img.at(button.x - px(150), button.y), 0xA2E3DB, 20)) << glm::to_string(img.at(button.x - px(150), button.y));
    // Taps still find the smaller panel's cells.
    Game::SkinManager().UnlockSkin(4);
    shop->SetPage(0);
    world.tap(ShopCell(1, 4));
    EXPECT_EQ(Game::SkinManager().CurrentSkinId.Value(), 4);
}

INSTANTIATE_TEST_SUITE_P(Phones, ShopRenderTest, ::testing::Values(glm::ivec2(1080, 2340), glm::ivec2(405, 720)),
                         [](const auto& info) { return "Screen" + std::to_string(info.param.x) + "x" + std::to_string(info.param.y); });

} // namespace
} // namespace pipette
