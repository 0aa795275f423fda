#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/sdk/AnalyticsValidator.h"

namespace {
using plat::AnalyticsValidator;

TEST(AnalyticsValidator, DesignEventIds) {
    struct Case {
        std::string id;
        bool valid;
    };
    const Case cases[] = {
        {"homepage:enter", true},
        {"homePage: enter", true}, // space is an allowed character
        {"a:b:c:d:e", true},
        {"ok-_.()!?:X 9", true},
        {std::string(32, 'x'), true},
        {"", false},
        {"a:b:c:d:e:f", false}, // six parts
        {std::string(33, 'x'), false},
        {"a::b", false},
        {"a:", false},
        {":a", false},
        {"shop/skin", false},
        {"caf\xc3\xa9", false},
        {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AnalyticsValidator::designEvent(c.id).empty(), c.valid) << "'" << c.id << "'";
}

TEST(AnalyticsValidator, ProgressionEvents) {
    using S = plat::AnalyticsProgressionStatus;
    EXPECT_EQ(AnalyticsValidator::progressionEvent(S::Start, "game", "level", "12"), "");
    EXPECT_EQ(AnalyticsValidator::progressionEvent(S::Complete, "bid", "3", ""), "");
    EXPECT_EQ(AnalyticsValidator::progressionEvent(S::Fail, "only", "", ""), "");
    EXPECT_EQ(AnalyticsValidator::progressionEvent(S::Complete, "resultPage", "next level", "4"), "");
    EXPECT_NE(AnalyticsValidator::progressionEvent(S::Undefined, "game", "level", "1"), "");
    EXPECT_NE(AnalyticsValidator::progressionEvent(S::Start, "", "level", "1"), "");
    EXPECT_NE(AnalyticsValidator::progressionEvent(S::Start, "game", "", "1"), ""); // a gap
    EXPECT_NE(AnalyticsValidator::progressionEvent(S::Start, "game", "lev:el", "1"), "");
    EXPECT_NE(AnalyticsValidator::progressionEvent(S::Start, std::string(65, 'p'), "", ""), "");
}

TEST(AnalyticsValidator, ResourceEventsNeedDeclaredCurrencyAndItemTypeAndAPositiveAmount) {
    using F = plat::AnalyticsResourceFlow;
    plat::AnalyticsSettings s;
    s.resourceCurrencies = {"gold"};
    s.resourceItemTypes = {"skin"};
    EXPECT_EQ(AnalyticsValidator::resourceEvent(s, F::Sink, "gold", 300, "skin", "skin_5"), "");
    EXPECT_NE(AnalyticsValidator::resourceEvent(s, F::Undefined, "gold", 300, "skin", "skin_5"), "");
    EXPECT_NE(AnalyticsValidator::resourceEvent(s, F::Sink, "gems", 300, "skin", "skin_5"), "");
    EXPECT_NE(AnalyticsValidator::resourceEvent(s, F::Sink, "gold", 300, "hat", "skin_5"), "");
    EXPECT_NE(AnalyticsValidator::resourceEvent(s, F::Sink, "gold", 0, "skin", "skin_5"), "");
    EXPECT_NE(AnalyticsValidator::resourceEvent(s, F::Sink, "gold", -1, "skin", "skin_5"), "");
    EXPECT_NE(AnalyticsValidator::resourceEvent(s, F::Sink, "gold", NAN, "skin", "skin_5"), "");
    EXPECT_NE(AnalyticsValidator::resourceEvent(s, F::Sink, "gold", 300, "skin", ""), "");
}

TEST(AnalyticsValidator, AdEvents) {
    using A = plat::AnalyticsAdAction;
    using T = plat::AnalyticsAdType;
    EXPECT_EQ(AnalyticsValidator::adEvent(A::Show, T::RewardedVideo, "admob", "ca-app-pub-1/2"), "");
    EXPECT_EQ(AnalyticsValidator::adEvent(A::FailedShow, T::Interstitial, "fb ad", "123_456"), "");
    EXPECT_NE(AnalyticsValidator::adEvent(A::Undefined, T::Banner, "admob", "u"), "");
    EXPECT_NE(AnalyticsValidator::adEvent(A::Show, T::Undefined, "admob", "u"), "");
    EXPECT_NE(AnalyticsValidator::adEvent(A::Show, T::Banner, "", "u"), "");
    EXPECT_NE(AnalyticsValidator::adEvent(A::Show, T::Banner, "ad/mob", "u"), "");
    EXPECT_NE(AnalyticsValidator::adEvent(A::Show, T::Banner, "admob", ""), ""); // an empty placement id
    EXPECT_NE(AnalyticsValidator::adEvent(A::Show, T::Banner, "admob", std::string(65, 'u')), "");
    EXPECT_NE(AnalyticsValidator::adDuration(-1), "");
    EXPECT_EQ(AnalyticsValidator::adDuration(0), "");
}

TEST(AnalyticsValidator, CustomDimensionsOnlyTakeDeclaredValues) {
    EXPECT_EQ(AnalyticsValidator::customDimension({"level-a", "level-b"}, "level-b"), "");
    EXPECT_EQ(AnalyticsValidator::customDimension({"level-a", "level-b"}, ""), "");
    EXPECT_NE(AnalyticsValidator::customDimension({"level-a", "level-b"}, "level-c"), "");
}

} // namespace
