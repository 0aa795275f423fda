/*
 * Maps the ad enums to fixed text through one switch per enum. The results are string literals, so
 * callers may keep the pointers and need not free them. A value outside the listed cases gives
 * "Unknown".
 */
#include "ads/mediator/AdNames.h"

namespace pipette {

const char* ToString(Advertiser ad) {
    switch (ad) {
    case Advertiser::AdMob: return "AdMob";
    case Advertiser::VideoNetAd: return "VideoNetAd";
    case Advertiser::FBAd: return "FBAd";
    }
    return "Unknown";
}

// These names are also the keys of the inspector's placements JSON, so each must stay distinct or
// one entry would overwrite another.
const char* ToString(AdPlacement placement) {
    switch (placement) {
    case AdPlacement::Banner: return "Banner";
    case AdPlacement::Interstitial: return "Interstitial";
    case AdPlacement::SkipReward: return "SkipReward";
    case AdPlacement::Challenge: return "Challenge";
    case AdPlacement::Frame: return "Frame";
    case AdPlacement::Gift: return "Gift";
    case AdPlacement::BestOffer: return "BestOffer";
    case AdPlacement::DoubleOffer: return "DoubleOffer";
    case AdPlacement::SkinReward: return "SkinReward";
    }
    return "Unknown";
}

const char* ToString(AdType type) {
    switch (type) {
    case AdType::Banner: return "Banner";
    case AdType::Interstitial: return "Interstitial";
    case AdType::RewardedVideo: return "RewardedVideo";
    }
    return "Unknown";
}

// The developer page's blockerText compares against these exact words, so change both together;
// otherwise it shows the bare word without its explanation.
const char* ToString(InterstitialBlock block) {
    switch (block) {
    case InterstitialBlock::AdsOff: return "showAd";
    case InterstitialBlock::StartLevel: return "startLevel";
    case InterstitialBlock::RewardedVideoLevel: return "rewardedVideoThisLevel";
    case InterstitialBlock::LevelGap: return "levelGap";
    case InterstitialBlock::Interval: return "interval";
    }
    return "Unknown";
}

} // namespace pipette
