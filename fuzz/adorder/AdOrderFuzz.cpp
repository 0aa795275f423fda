// Remote ad order documents ({"<country>": "a1,f2,u", "default": ..., "local": ...}) and the order
// strings in them. The input is every built-in order document of the ad mediator, started as the
// first scene starts it (analytics wrapper, the game's networks, the shipped SDK profile), so it
// sorts its networks by the input and plays four seconds, in which the remote values arrive; then
// each placement's order is read again and from the input itself, and the input is parsed as an
// order string as well. Every list entry must name a network the mediator has.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzAdsWorld.h"
#include "ads/config/AdsRemoteConfig.h"
#include "ads/mediator/AdPlacement.h"
#include "ads/mediator/AdShow.h"
#include "ads/mediator/Ads.h"

namespace {

void checkList(const pipette::Ads& ads, const pipette::Ads::AdList& list) {
    for (const pipette::AdShow& show : list) {
        bool known = false;
        for (const auto& adapter : ads.Adapters()) known = known || adapter.get() == show.AdBase;
        if (!known || show.IdIdx < 0) std::abort();
    }
}

// The built-in documents as they ship, put back after every input (they are process-wide).
class BuiltInOrders {
public:
    BuiltInOrders()
        : m_banner(pipette::AdsRemoteConfig::local_banner_order_str),
          m_interstitial(pipette::AdsRemoteConfig::local_interstitial_order_str),
          m_rewarded(pipette::AdsRemoteConfig::local_rewarded_video_order_str) {}
    void set(const std::string& document) const {
        pipette::AdsRemoteConfig::local_banner_order_str = document;
        pipette::AdsRemoteConfig::local_interstitial_order_str = document;
        pipette::AdsRemoteConfig::local_rewarded_video_order_str = document;
    }
    void restore() const {
        pipette::AdsRemoteConfig::local_banner_order_str = m_banner;
        pipette::AdsRemoteConfig::local_interstitial_order_str = m_interstitial;
        pipette::AdsRemoteConfig::local_rewarded_video_order_str = m_rewarded;
    }

private:
    std::string m_banner, m_interstitial, m_rewarded;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const BuiltInOrders shipped;
    const std::string document(reinterpret_cast<const char*>(data), size);
    shipped.set(document);
    {
        pipette::fuzz::FuzzAdsWorld world;
        world.setProfile(pipette::fuzz::FuzzAdsWorld::shippedProfile());
        pipette::Ads& ads = world.start();
        world.frames(240);
        checkList(ads, ads.BannerAds());
        checkList(ads, ads.InterstitialAds());
        for (pipette::AdPlacement p : ads.rewardedVideoPlacements)
            if (auto list = ads.RewardedVideoAds(p)) checkList(ads, *list);
        checkList(ads, ads.ParseCfg(pipette::AdsRemoteConfig::GetBannerOrder()));
        checkList(ads, ads.ParseCfg(pipette::AdsRemoteConfig::GetInterstitialOrder()));
        for (int p = 0; p <= static_cast<int>(pipette::AdPlacement::SkinReward); ++p) {
            const auto placement = static_cast<pipette::AdPlacement>(p);
            checkList(ads, ads.ParseCfg(pipette::AdsRemoteConfig::GetRewardedVideoOrder(placement)));
            (void)pipette::AdsRemoteConfig::GetOrderSource(placement);
            checkList(ads, ads.ParseCfg(pipette::AdsRemoteConfig::GetConfigStr(document, placement)));
        }
        checkList(ads, ads.ParseCfg(document));
    }
    shipped.restore();
    return 0;
}
