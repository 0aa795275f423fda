/*
 * Pins the analytics events that GAWrapper's static operations send. A table pairs each call with
 * the fields its event must have, and one test runs through it, comparing the newest recorded
 * event after each call. The wrapper has to be started before anything is sent, and the events are
 * read back from the engine's analytics service without the session start. Further tests cover the
 * log line of the next-level event, the business calls that record nothing, and the A/B groups
 * attached to events.
 */
#include <gtest/gtest.h>

#include <functional>

#include "analytics/wrapper/GAWrapper.h"
#include "platform/base/Log.h"
#include "platform/store/KeyValueStore.h"
#include "support/GAWrapperTestEngine.h"

namespace {
using pipette::GAWrapper;
using Json = nlohmann::json;

// The three builders list only the fields to compare. A recorded event can hold more, such as its
// dimensions, and those extra fields do not make a case fail.
Json design(const std::string& id) { return {{"category", "design"}, {"eventId", id}}; }
// The parts keep their order, and the level comes last, as text. PE_ResetClickCount(4, 2)
// therefore gives "continuePage2", "2", "4": the count moves in front of the level although it is
// the second argument. Some operations have two parts only, as PE_EnterBid(3) with "bid" and "3".
Json progression(const std::string& status, std::vector<std::string> parts) {
    return {{"category", "progression"}, {"status", status}, {"progression", parts}};
}
// Flow is "source" for something the player gains and "sink" for something spent:
// RE_ShopBuySkin(5, 300) is a sink of 300 gold for the item "skin_5". The amount is a double here,
// which also matches a recorded integer, because the JSON library compares numbers by value.
Json resource(const std::string& flow, const std::string& currency, double amount, const std::string& itemType,
              const std::string& itemId) {
    return {{"category", "resource"}, {"flow", flow},         {"currency", currency},
            {"amount", amount},       {"itemType", itemType}, {"itemId", itemId}};
}

// The call is wrapped in a function so that building the table sends nothing; it runs only when a
// test invokes it, after the wrapper has started. The name exists for failure messages, and tells
// apart cases that call one operation with different flags.
struct Case {
    const char* name;
    std::function<void()> send;
    Json expected;
};

// Every operation of the catalogue, with the one event it must produce.
const std::vector<Case>& catalogue() {
    // Strings are compared exactly, so the blank in "homePage: enter" and the capital that
    // separates "Skin_get" from "skin_get" are part of the contract. The word for a true flag
    // differs by operation: "video" in PE_VideoReviveClick, "gold" in PE_CoinReviveClick,
    // "rewardVideo" in PE_GoldClick. The argument order differs too, with the flag first in
    // PE_VideoReviveClick(true, 6) and last in PE_ClickDoubleOffer(3, true). Since bool and int
    // convert into each other silently, a swapped pair can compile and report the wrong level,
    // which these cases would show.
    static const std::vector<Case> cases = {
        {"DE_Enter", [] { GAWrapper::DE_Enter(); }, design("homepage:enter")},
        {"DE_Shop", [] { GAWrapper::DE_Shop(); }, design("homepage:shop")},
        {"DE_Sound", [] { GAWrapper::DE_Sound(); }, design("homepage:set:sound")},
        {"DE_Vibrate", [] { GAWrapper::DE_Vibrate(); }, design("homepage:set:vibrate")},
        {"OnProgressionStart", [] { GAWrapper::OnProgressionStart(12); }, progression("start", {"game", "level", "12"})},
        {"OnProgressionComplete", [] { GAWrapper::OnProgressionComplete(12); },
         progression("complete", {"game", "level", "12"})},
        {"OnProgressionFailScore", [] { GAWrapper::OnProgressionFailScore(7); },
         progression("fail", {"game", "level", "7"})},
        {"PE_ResetClickCount", [] { GAWrapper::PE_ResetClickCount(4, 2); },
         progression("complete", {"continuePage2", "2", "4"})},
        {"PE_ResetClick", [] { GAWrapper::PE_ResetClick(4); }, progression("complete", {"continuePage", "replay", "4"})},
        {"PE_SuccessPageInterstitialOnClickNext", [] { GAWrapper::PE_SuccessPageInterstitialOnClickNext(5); },
         progression("complete", {"ReplayPage", "carry", "5"})},
        {"PE_FailPageInterstitialOnClickRestart", [] { GAWrapper::PE_FailPageInterstitialOnClickRestart(5); },
         progression("fail", {"ReplayPage2", "replay", "5"})},
        {"PE_VideoReviveClick true", [] { GAWrapper::PE_VideoReviveClick(true, 6); },
         progression("fail", {"Continue_get", "video", "6"})},
        {"PE_VideoReviveClick false", [] { GAWrapper::PE_VideoReviveClick(false, 6); },
         progression("fail", {"Continue_get", "no", "6"})},
        {"PE_VideoRevive", [] { GAWrapper::PE_VideoRevive(6); }, progression("fail", {"ContinueGet_page", "life_video", "6"})},
        {"PE_EnterBid", [] { GAWrapper::PE_EnterBid(3); }, progression("complete", {"bid", "3"})},
        {"PE_ClickNextOffer", [] { GAWrapper::PE_ClickNextOffer(3, 2); }, progression("complete", {"next", "next2", "3"})},
        {"PE_ClickBestOffer", [] { GAWrapper::PE_ClickBestOffer(3); }, progression("complete", {"best_get", "video", "3"})},
        {"PE_ClickDoubleOffer true", [] { GAWrapper::PE_ClickDoubleOffer(3, true); },
         progression("complete", {"double_get", "video", "3"})},
        {"PE_ClickDoubleOffer false", [] { GAWrapper::PE_ClickDoubleOffer(3, false); },
         progression("complete", {"double_get", "no", "3"})},
        {"PE_GotDoubleOffer", [] { GAWrapper::PE_GotDoubleOffer(3); }, progression("complete", {"double", "3"})},
        {"PE_FrameClick", [] { GAWrapper::PE_FrameClick(true, 8); }, progression("complete", {"skin_get", "video", "8"})},
        {"PE_GiftClick", [] { GAWrapper::PE_GiftClick(false, 8); }, progression("complete", {"gift_get", "no", "8"})},
        {"PE_Challenge", [] { GAWrapper::PE_Challenge(9); }, progression("complete", {"continuePage", "challenge", "9"})},
        {"PE_SkinRewardClick", [] { GAWrapper::PE_SkinRewardClick(false, 9); },
         progression("complete", {"Skin_get", "no", "9"})},
        {"PE_SKinRewardGet", [] { GAWrapper::PE_SKinRewardGet(9); }, progression("complete", {"SkinGet_page", "9"})},
        {"PE_SkipClick", [] { GAWrapper::PE_SkipClick(10); }, progression("complete", {"skip_get", "click", "10"})},
        {"RE_VideRevive", [] { GAWrapper::RE_VideRevive(); }, resource("source", "life", 1, "Continue", "videoAd")},
        {"RE_VideoSkin", [] { GAWrapper::RE_VideoSkin(); }, resource("source", "skin", 1, "Skin_get", "videoAd")},
        {"RE_ShopBuySkin", [] { GAWrapper::RE_ShopBuySkin(5, 300); }, resource("sink", "gold", 300, "skin", "skin_5")},
        // The vocabulary no screen sends.
        {"DE_ShopRandom", [] { GAWrapper::DE_ShopRandom(); }, design("homepage:shop:random")},
        {"DE_ShopSelect", [] { GAWrapper::DE_ShopSelect(14); }, design("homepage:shop:skin_14")},
        {"DE_PushEnter", [] { GAWrapper::DE_PushEnter(); }, design("push:enter")},
        {"OnUserEnterMainPageClickButtonDesignEvent", [] { GAWrapper::OnUserEnterMainPageClickButtonDesignEvent(); },
         design("homePage: enter")},
        {"HomePageGamePageLevelRepeatDead", [] { GAWrapper::HomePageGamePageLevelRepeatDead(11, 3); },
         design("homePage:gamePage:repeat:repeat_11:3")},
        {"OnProgressionClickNextLevel", [] { GAWrapper::OnProgressionClickNextLevel(2); },
         progression("complete", {"resultPage", "next level", "2"})},
        {"PE_UndoClick", [] { GAWrapper::PE_UndoClick(2); }, progression("complete", {"continuePage3", "Undo", "2"})},
        {"PE_CoinReviveClick", [] { GAWrapper::PE_CoinReviveClick(true, 2); },
         progression("fail", {"continuePage", "gold", "2"})},
        {"PE_CoinReive", [] { GAWrapper::PE_CoinReive(2); }, progression("fail", {"continuePage", "life_get", "2"})},
        {"PE_DoubleCoinClick", [] { GAWrapper::PE_DoubleCoinClick(true, 2); },
         progression("complete", {"resultPage", "rewardVideo", "2"})},
        {"PE_DoubleCoinGet", [] { GAWrapper::PE_DoubleCoinGet(2); }, progression("complete", {"rewardVideo_page", "2"})},
        {"PE_TreasureClick", [] { GAWrapper::PE_TreasureClick(false, 2); },
         progression("complete", {"treasurePage", "no", "2"})},
        {"PE_TreasureGet", [] { GAWrapper::PE_TreasureGet(2); }, progression("complete", {"treasureGet_page", "2"})},
        {"PE_ParkClick", [] { GAWrapper::PE_ParkClick(2); }, progression("complete", {"park_get", "click", "2"})},
        {"PE_GoldClick", [] { GAWrapper::PE_GoldClick(2, true); },
         progression("complete", {"gold_get", "rewardVideo", "2"})},
        {"PE_Skip", [] { GAWrapper::PE_Skip(2); }, progression("complete", {"skip_get", "videoAd", "2"})},
        {"PE_ReviveTimeClick", [] { GAWrapper::PE_ReviveTimeClick(true, 2); },
         progression("fail", {"timePage", "timevideo", "2"})},
        {"PE_ReviveTime", [] { GAWrapper::PE_ReviveTime(2); }, progression("fail", {"timevideo_Page", "time_video", "2"})},
        {"PE_ChallengeFail timeout", [] { GAWrapper::PE_ChallengeFail(2, true); },
         progression("fail", {"continuePage3", "time", "2"})},
        {"PE_ChallengeFail bomb", [] { GAWrapper::PE_ChallengeFail(2, false); },
         progression("fail", {"continuePage3", "bomb", "2"})},
        {"RE_TimeRevive", [] { GAWrapper::RE_TimeRevive(); }, resource("source", "time", 5, "continue", "videoAd")},
        {"RE_VideoDoubleCoin", [] { GAWrapper::RE_VideoDoubleCoin(); },
         resource("source", "chance", 1, "bonus_coins", "videoAd")},
        {"RE_VideoTwoKey", [] { GAWrapper::RE_VideoTwoKey(); }, resource("source", "key", 2, "key_get", "videoAd")},
        {"RE_ShopVideoSkin", [] { GAWrapper::RE_ShopVideoSkin(); },
         resource("source", "skin", 1, "skin_get", "ramdom_video")},
        {"RE_CoinRevive", [] { GAWrapper::RE_CoinRevive(); }, resource("source", "life", 1, "continue", "gold")},
        {"RE_VideoSkip", [] { GAWrapper::RE_VideoSkip(); }, resource("source", "skip", 1, "skip_get", "videoAd")},
    };
    // The table is static and built on the first call, so the returned reference stays valid for
    // later callers.
    return cases;
}

TEST(GAWrapperEvents, EveryOperationSendsItsOneValidEvent) {
    pipette::test::GAWrapperTestEngine t;
    t.start();
    plat::LogCapture log;
    for (const Case& c : catalogue()) {
        // Counting before each call makes the check independent of whatever was recorded earlier.
        // Exactly one more event rules out both a lost event and one sent twice.
        size_t before = t.gameEvents().size();
        c.send();
        // gameEvents() builds a new vector on each call, so it has to be asked again after the
        // send; an earlier result would not grow.
        auto events = t.gameEvents();
        // Has to stop the test here, because without a new event back() would return the previous
        // case's event, or read from an empty vector.
        ASSERT_EQ(events.size(), before + 1) << c.name << " was not recorded";
        // A copy that is not const, so that looking up a field the event lacks yields null and
        // fails the comparison. On a const object the same lookup is not allowed.
        Json got = events.back();
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it)
            EXPECT_EQ(got[it.key()], it.value()) << c.name << ": " << it.key();
    }
    // The capture spans the whole table, so a single event dropped with a warning in any case
    // fails here.
    EXPECT_FALSE(log.contains(plat::LogLevel::Warning, "dropped"));
}

TEST(GAWrapperEvents, NextLevelIsAlsoWrittenToTheLogAndBusinessEventsSendNothing) {
    pipette::test::GAWrapperTestEngine t;
    t.start();
    plat::LogCapture log;
    GAWrapper::OnProgressionClickNextLevel(21);
    EXPECT_TRUE(log.contains(plat::LogLevel::Info, "next level:21"));
    // Taken after the next-level call, whose own event is thus already counted and does not
    // disturb the comparison below.
    size_t n = t.gameEvents().size();
    GAWrapper::NewBusinessEvent("USD", 99, "noads", "com.x.noads", "card", "receipt");
    // The form with the extra last argument is called as well, since each of the two could start
    // sending on its own.
    GAWrapper::NewBusinessEvent("USD", 99, "noads", "com.x.noads", "card", "receipt", "sig");
    EXPECT_EQ(t.gameEvents().size(), n);
}

TEST(GAWrapperEvents, EventsCarryTheABGroupsAsCustomDimensions) {
    pipette::test::GAWrapperTestEngine t;
    // The groups must be in the store before start(), which reads them. They are set to different
    // letters, 1 for A and 0 for B, so that swapped dimensions would be noticed.
    t.engine.service<plat::KeyValueStore>().setInt("ABLevel", 1);
    t.engine.service<plat::KeyValueStore>().setInt("ABReward", 0);
    t.start();
    GAWrapper::PE_EnterBid(3);
    // The sending call passes no group; the dimensions come from the start, and a plain
    // progression event is enough to show that they are attached.
    EXPECT_EQ(t.gameEvents().back()["dimensions"], (Json{{"custom01", "level-a"}, {"custom02", "reward-b"}}));
}

} // namespace
