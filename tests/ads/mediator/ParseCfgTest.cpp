/*
 * Checks how the mediator turns order strings such as "a1,f2,u" into lists of network and index,
 * and how it then uses those lists. Each test builds an AdsTestWorld, sets orders where it needs
 * its own, and starts the mediator with fakes for the networks it names, because the networks
 * created at the start decide which pieces survive. The later tests follow the lists through
 * banner and rewarded requests, and end with what happens when a second mediator appears.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/mediator/Ads.h"
#include "platform/base/Log.h"
#include "support/AdsTestWorld.h"

namespace {
using pipette::Ads;
using pipette::Advertiser;
using pipette::test::AdsTestWorld;

// Joins the entries with commas and no blanks, so an empty list gives an empty string, which is
// what the last case of the table relies on.
std::string shown(const Ads::AdList& list) {
    std::string out;
    for (const auto& e : list) out += (out.empty() ? "" : ",") + e.ToString();
    return out;
}

struct Case {
    const char* order;
    const char* entries;
};

TEST(ParseCfg, ReadsEachPieceByItsFirstLetterAndOneBasedIndex) {
    AdsTestWorld w;
    Ads& ads = w.startWithFakes({Advertiser::AdMob, Advertiser::FBAd, Advertiser::VideoNetAd});
    // The number is one-based and the index is the number less one, with 0 as the floor: "a 2 "
    // gives 1, "a+3" gives 2 and "u-5" gives 0. The two extreme numbers show that the lowest int
    // also ends at 0 and does not wrap round when one is taken off.
    const Case cases[] = {
        {"a1,a2,f1,f2,u", "AdMob_0,AdMob_1,FBAd_0,FBAd_1,VideoNetAd_0"},
        {"f2,u,f1,a1,a2,a3,f3", "FBAd_1,VideoNetAd_0,FBAd_0,AdMob_0,AdMob_1,AdMob_2,FBAd_2"},
        {"A2,F1,U", "AdMob_1,FBAd_0,VideoNetAd_0"},        // upper case counts as lower case
        {"a1, f1", "AdMob_0"},                              // a piece starting with a blank is skipped
        {"u0,ux,u-5", "VideoNetAd_0,VideoNetAd_0,VideoNetAd_0"}, // no usable number: index 0
        {"a 2 ,a+3", "AdMob_1,AdMob_2"},                    // blanks around the number and a sign
        {"x1,,b2,a1,", "AdMob_0"},                          // other letters and empty pieces skipped
        {"a1,a1", "AdMob_0,AdMob_0"},                       // duplicates stay
        {"a-2147483648,a2147483647", "AdMob_0,AdMob_2147483646"},
        {"a1x", "AdMob_0"},                                 // an unreadable number reads as index 0
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(shown(ads.ParseCfg(c.order)), c.entries) << "order \"" << c.order << "\"";
}

TEST(ParseCfg, DropsNetworksThatWereNotCreated) {
    AdsTestWorld w;
    Ads& ads = w.startWithFakes({Advertiser::AdMob});
    // The pieces f1 and u name networks without a fake here, so they vanish, while a2 and a1 keep
    // their order.
    EXPECT_EQ(shown(ads.ParseCfg("f1,a2,u,a1")), "AdMob_1,AdMob_0");
}

TEST(Ads, BuildsItsListsFromTheBuiltInOrdersAndLeavesFacebookOutOfBanners) {
    AdsTestWorld w;
    w.orders.banner("a1,a2,f1,f2,u");
    Ads& ads = w.startWithFakes({Advertiser::AdMob, Advertiser::FBAd, Advertiser::VideoNetAd});
    EXPECT_EQ(shown(ads.BannerAds()), "AdMob_0,AdMob_1,VideoNetAd_0");
    // The built-in interstitial and rewarded orders of a phone in the United States.
    EXPECT_EQ(shown(ads.InterstitialAds()), "AdMob_1,AdMob_0,FBAd_0,FBAd_1,VideoNetAd_0");
    ASSERT_TRUE(ads.RewardedVideoAds(pipette::AdPlacement::Challenge));
    EXPECT_EQ(shown(*ads.RewardedVideoAds(pipette::AdPlacement::Challenge)), "FBAd_1,VideoNetAd_0,FBAd_0,AdMob_0,AdMob_1");
}

TEST(Ads, ABlankOrderKeepsTheListAndAChangedOneRebuildsTheSameList) {
    AdsTestWorld w;
    w.orders.banner("a2");
    Ads& ads = w.startWithFakes({Advertiser::AdMob, Advertiser::VideoNetAd});
    const Ads::AdList* list = &ads.BannerAds();
    w.orders.banner("  ");
    // The order is changed first and the list is looked at only after the next ShowBanner, so a
    // new order takes effect with a request.
    ads.ShowBanner([](bool, bool, Advertiser) {});
    EXPECT_EQ(shown(ads.BannerAds()), "AdMob_1");
    w.orders.banner("u,a1");
    ads.ShowBanner([](bool, bool, Advertiser) {});
    EXPECT_EQ(shown(ads.BannerAds()), "VideoNetAd_0,AdMob_0");
    EXPECT_EQ(&ads.BannerAds(), list); // a banner task in flight walks the new contents
}

TEST(Ads, RewardedPlacementsWithoutAnOrderOfTheirOwnUseTheChallengeList) {
    AdsTestWorld w;
    Ads& ads = w.startWithFakes({Advertiser::AdMob, Advertiser::FBAd, Advertiser::VideoNetAd});
    plat::LogCapture log;
    ads.ShowRewardedVideo([](bool, bool, Advertiser) {}, pipette::AdPlacement::BestOffer);
    EXPECT_TRUE(log.contains("[ads]ShowRewardedVideo<BestOffer>: FBAd_1,VideoNetAd_0,FBAd_0,AdMob_0,AdMob_1"));

    w.fake(Advertiser::AdMob).ready = true;
    EXPECT_TRUE(ads.IsRewardedVideoReady(pipette::AdPlacement::SkipReward));
    // Asked in list order, about the placement that was asked for, until one is ready.
    EXPECT_EQ(w.fake(Advertiser::FBAd).askedReady,
              (std::vector<pipette::AdPlacement>{pipette::AdPlacement::SkipReward, pipette::AdPlacement::SkipReward}));
    // The list runs FBAd_1, VideoNetAd_0, FBAd_0, AdMob_0, AdMob_1. FBAd is asked twice, then
    // AdMob_0 says it is ready and AdMob_1 is never reached, hence one question to AdMob.
    EXPECT_EQ(w.fake(Advertiser::AdMob).askedReady.size(), 1u);
    w.fake(Advertiser::AdMob).ready = false;
    EXPECT_FALSE(ads.IsRewardedVideoReady(pipette::AdPlacement::SkipReward));
}

TEST(Ads, ADuplicateMediatorRemovesItselfAndTheFirstStays) {
    AdsTestWorld w;
    Ads& first = w.startWithFakes({Advertiser::AdMob});
    auto* second = w.engine.createObject("Ads (2)")->addComponent<Ads>();
    EXPECT_EQ(Ads::Instance, &first);
    EXPECT_TRUE(second->isDestroyed());
    EXPECT_EQ(Ads::BannerAreaHeight(), Ads::BannerHeight + 20.0f);
}

} // namespace
