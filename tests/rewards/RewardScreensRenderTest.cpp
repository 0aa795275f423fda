/*
 * Opens the coin reward and coin bidding screens through the UI manager, takes a picture and
 * compares its pixels with the palette. The fixture needs a GL context and a settled level, then
 * goes over to the rewards and hides the game screen. A test sets the saved progress it needs,
 * shows a screen, waits for its animation, takes the shot and only then looks up the widget
 * positions that give the sample points. Flat areas are tested at one pixel away from the text;
 * text is tested by counting pixels of its colour around its centre.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include <glm/gtx/string_cast.hpp>

#include "core/display/GameScreen.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/ui/UIManager.h"
#include "platform/render/Image.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "rewards/bidding/CoinBidding.h"
#include "rewards/skins/SkinManager.h"
#include "support/PixelChecks.h"
#include "support/RewardScreens.h"
#include "support/ScreensWorld.h"

namespace pipette {
namespace {

using test::countNear;
using test::near;

// Written as 0xRRGGBB: kTeal, for one, is red 46, green 196, blue 182. The values have to match
// what the screens draw, or the samples miss.
constexpr unsigned kCream = 0xFFF9F0, kInk = 0x3B3355, kCoral = 0xFF7A59, kTeal = 0x2EC4B6, kGold = 0xFFC23C,
                   kTrack = 0xF0E8DB, kGrey = 0xDED6CC, kMuted = 0x8C857B;

// The background of each client's portrait, as the icon generator paints it.
const std::map<std::string, unsigned> kClientBackground = {
    {"UI/Sprites/Client1", 0xFFCCD2}, {"UI/Sprites/Client2", 0xB8D9F7}, {"UI/Sprites/Client3", 0xB3EBD1},
    {"UI/Sprites/Client4", 0xDBCCF5}, {"UI/Sprites/Client5", 0xFFD6A8}, {"UI/Sprites/Client6", 0xBDE0FF},
    {"UI/Sprites/Client7", 0xFAE08C}, {"UI/Sprites/Client8", 0x9EDBD6}};

// The reward screens after a solved level as the player sees them, offscreen on the default
// phone (1080 x 2340). Set PIPETTE_SCREENSHOT_DIR to keep the pictures (reward-progress.png,
// reward-continue.png, bidding-client1.png, bidding-client3.png).
class RewardScreensRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.opened) << "no OpenGL ES context for offscreen rendering";
        ASSERT_TRUE(world.started);
        ASSERT_TRUE(world.settle());
        // As the success sequence leaves the screen: the game screen away, the picture in view.
        test::enterRewards(world);
        world.ui().GameScreen->Hide();
        world.seconds(0.5);
    }
    glm::ivec2 centre(const std::string& path) { return world.centre(path); }
    float width(const std::string& path) { return world.get<plat::UIRect>(path)->screenRect().size().x; }
    // The portrait on show is the client's own: its background, left of the face.
    void expectPortrait(const plat::Image& img, const CoinBidding& b, int client) {
        // client counts from 0, so 0 is the one labelled "Client 1/3"; an index past the list
        // throws and fails the test.
        const std::string& sprite = b.ClientSprites().at(static_cast<size_t>(client));
        EXPECT_EQ(b.Person->sprite(), sprite);
        const std::string person = kBidding + "PersonFrame/Person";
        glm::ivec2 c = centre(person);
        // Half the width would be the edge of the portrait, so 0.4 lands a tenth of the width
        // inside it: for a portrait 200 pixels wide, 80 from the centre and 20 from the edge.
        glm::ivec2 left{c.x - static_cast<int>(width(person) * 0.4f), c.y};
        EXPECT_TRUE(near(img.at(left.x, left.y), kClientBackground.at(sprite), 16))
            << sprite << " " << glm::to_string(img.at(left.x, left.y));
        // With a portrait as tall as it is wide, 0.52 of the width passes the edge by a fiftieth,
        // 4 pixels for 200, and lands on the surrounding frame.
        EXPECT_TRUE(near(img.at(c.x, c.y + static_cast<int>(width(person) * 0.52f)), kGrey, 16)); // the frame
    }
    const std::string kBidding = "UIRoot/Popup/CoinBidding/Panel/";
    test::ScreensWorld world{3, true};
};

// Level 3 from 40 points: "+100" beside the gold coin, and the bar at 60 per cent once it has run.
TEST_F(RewardScreensRenderTest, TheProgressLayoutShowsTheCoinsAndTheFilledBar) {
    Game::User().Points.Value(40);
    // true brings up CoinRewardA, the layout with the bar; false brings up CoinRewardB.
    world.ui().ShowCoinReward(true);
    world.seconds(0.55);
    plat::Image img = world.shot("reward-progress.png");
    const std::string panel = "UIRoot/Popup/CoinRewardA/Panel";
    glm::ivec2 p = centre(panel);
    EXPECT_TRUE(near(img.at(p.x - 250, p.y), kCream)) << glm::to_string(img.at(p.x - 250, p.y));
    // Letters are thin and have soft edges, so a single pixel proves little; a minimum number of
    // ink pixels around the centre shows that the text is there.
    EXPECT_GT(countNear(img, centre(panel + "/LevelText"), 40, kInk), 600);
    EXPECT_GT(countNear(img, centre(panel + "/CoinIconRoot/CoinText"), 50, kInk), 1500);
    glm::ivec2 coin = centre(panel + "/CoinIconRoot/Coin");
    EXPECT_TRUE(near(img.at(coin.x - 60, coin.y), kGold, 20)) << glm::to_string(img.at(coin.x - 60, coin.y));
    // The bar: teal to 60 per cent of its width, the bare track after it.
    glm::ivec2 bar = centre(panel + "/Progress/Bar");
    const float w = width(panel + "/Progress/Bar");
    const int left = bar.x - static_cast<int>(w / 2);
    // The samples at 50 and 70 per cent stand either side of the expected 60: on a bar 500 pixels
    // wide the fill ends at 300, with samples at 250 and 350.
    EXPECT_TRUE(near(img.at(left + static_cast<int>(w * 0.5f), bar.y), kTeal, 16));
    EXPECT_TRUE(near(img.at(left + static_cast<int>(w * 0.7f), bar.y), kTrack, 16))
        << glm::to_string(img.at(left + static_cast<int>(w * 0.7f), bar.y));
    EXPECT_GT(countNear(img, centre(panel + "/Progress/ProgressText"), 40, kInk), 500); // "60%"
    glm::ivec2 badge = centre(panel + "/Progress/Badge");
    EXPECT_TRUE(near(img.at(badge.x - 50, badge.y), kCoral)) << glm::to_string(img.at(badge.x - 50, badge.y));
}

// Every frame won: no bar, the coral continue button instead.
TEST_F(RewardScreensRenderTest, TheContinueLayoutShowsItsButtonAndNoBar) {
    Game::SkinManager().CurrentFrame.Value(4);
    world.ui().ShowCoinReward(false);
    world.seconds(0.5);
    plat::Image img = world.shot("reward-continue.png");
    const std::string panel = "UIRoot/Popup/CoinRewardB/Panel";
    glm::ivec2 button = centre(panel + "/BtnContinue");
    EXPECT_TRUE(near(img.at(button.x - 260, button.y), kCoral)) << glm::to_string(img.at(button.x - 260, button.y));
    EXPECT_GT(countNear(img, button, 40, 0xFFFFFF), 500); // "Continue"
    // Teal is the colour of the bar's fill, and one matching pixel in this area is enough to fail.
    EXPECT_EQ(countNear(img, centre(panel), 400, kTeal, 16), 0);
    EXPECT_GT(countNear(img, centre(panel + "/AllFrames"), 40, kMuted), 300);
    glm::ivec2 coin = centre(panel + "/CoinIconRoot/Coin");
    EXPECT_TRUE(near(img.at(coin.x - 60, coin.y), kGold, 20)) << glm::to_string(img.at(coin.x - 60, coin.y));
}

TEST_F(RewardScreensRenderTest, TheFirstClientShowsTheirPortraitBidAndTheNextOffer) {
    world.ui().ShowCoinBidding();
    world.seconds(0.6);
    plat::Image img = world.shot("bidding-client1.png");
    const CoinBidding& b = *test::findScreen<CoinBidding>(world);
    expectPortrait(img, b, 0);
    EXPECT_GT(countNear(img, centre(kBidding + "ClientText"), 30, kMuted), 400); // "Client  1/3"
    EXPECT_GT(countNear(img, centre(kBidding + "Bubble"), 45, kInk), 300);       // the comment
    EXPECT_GT(countNear(img, centre(kBidding + "OfferGroup/OfferRow/CoinText"), 50, kInk), 1000);
    glm::ivec2 sell = centre(kBidding + "OfferGroup/BtnAccept"), next = centre(kBidding + "OfferGroup/BtnNextOffer");
    EXPECT_TRUE(near(img.at(sell.x + 260, sell.y), kCoral)) << glm::to_string(img.at(sell.x + 260, sell.y));
    EXPECT_TRUE(near(img.at(next.x + 200, next.y), kGrey)) << glm::to_string(img.at(next.x + 200, next.y));
    // The best offer button is teal, as the third client's test checks, so teal near this button
    // would mean it had come early.
    EXPECT_EQ(countNear(img, next, 60, kTeal, 16), 0); // no best offer yet
}

TEST_F(RewardScreensRenderTest, TheThirdClientOffersTheBestOfferVideo) {
    world.ui().ShowCoinBidding();
    world.seconds(0.6);
    // The screen opens on client 0 and each tap moves on by one, so two taps reach client 2. The
    // wait after a tap lets the new client come in before the next tap or the picture.
    for (int i = 0; i < 2; ++i) {
        world.tap(kBidding + "OfferGroup/BtnNextOffer");
        world.seconds(0.6);
    }
    plat::Image img = world.shot("bidding-client3.png");
    const CoinBidding& b = *test::findScreen<CoinBidding>(world);
    expectPortrait(img, b, 2);
    EXPECT_GT(countNear(img, centre(kBidding + "Rating"), 25, kCoral), 300); // "Masterpiece!"
    glm::ivec2 best = centre(kBidding + "OfferGroup/BtnBestOffer");
    EXPECT_TRUE(near(img.at(best.x + 260, best.y), kTeal)) << glm::to_string(img.at(best.x + 260, best.y));
    EXPECT_GT(countNear(img, best, 40, 0xFFFFFF), 500); // "Best offer"
    glm::ivec2 badge = centre(kBidding + "OfferGroup/BtnBestOffer/Badge");
    EXPECT_TRUE(near(img.at(badge.x - 45, badge.y), kGold, 20)) << glm::to_string(img.at(badge.x - 45, badge.y));
}

} // namespace
} // namespace pipette
