#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/adapters/AdBase.h"

namespace plat {
class MobileAdsSdk;
class MobileBannerView;
class MobileFullScreenAd;
} // namespace plat

namespace pipette {

// The adapter of the AdMob network. It preloads two interstitials and the rewarded videos of the
// mediator's own rewarded placements, loads banners on request, reloads every ad after each use
// and reports every ad event to analytics under the SDK name "admob".
//
// Each ad object remembers the task it was last shown (or, for a banner, loaded) for, and its
// events report to that task, not to whichever task of the type came last: a late or doubled
// event of one show can then never finish another request. A full-screen ad's reward and close
// count only after its opening, and each only once per show.
class AdMob : public AdBase {
public:
    AdMob();
    ~AdMob() override;

    std::string appid;
    std::vector<std::string> unitid_banners;
    std::vector<std::string> interstitialIds;
    std::vector<std::pair<AdPlacement, std::vector<std::string>>> rewardUnitIds; // in insertion order

    pipette::Advertiser Advertiser() const override { return pipette::Advertiser::AdMob; }
    void InitSdkParams() override;
    plat::Routine Init() override;
    bool ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool IsRewardedVideoReady(AdPlacement placement) const override;
    void OnDestroy() override;

    void SetSdkParamsDebug();
    std::string GetPlacementId(AdPlacement placement, int idx) const;
    void OnInitComplete(const std::string& status);
    void RequestInterstitial();
    void RequestRewardAd(AdPlacement placement);

    const std::vector<std::shared_ptr<plat::MobileBannerView>>& Banners() const { return banners; }
    const std::vector<std::shared_ptr<plat::MobileFullScreenAd>>& Interstitials() const { return interstitials; }
    const std::vector<std::shared_ptr<plat::MobileFullScreenAd>>* Rewards(AdPlacement placement) const;

private:
    // One show of a full-screen ad (or the latest load of a banner view) and the task it serves.
    struct Serving {
        std::shared_ptr<AdTask> task;
        bool opened = false;
        bool rewarded = false;
        bool closed = false;
    };
    using RewardArray = std::vector<std::shared_ptr<plat::MobileFullScreenAd>>;

    plat::MobileAdsSdk& sdk() const;
    const std::vector<std::string>* RewardUnits(AdPlacement placement) const;
    RewardArray* RewardAds(AdPlacement placement);
    void AttachInterstitial(const std::shared_ptr<plat::MobileFullScreenAd>& ad);
    void AttachRewarded(const std::shared_ptr<plat::MobileFullScreenAd>& ad, AdPlacement placement, int index);
    void AttachBanner(const std::shared_ptr<plat::MobileBannerView>& view, int index);
    void OnBannerLoaded(plat::MobileBannerView& view, int index);
    void OnShowFailed(AdType type, const plat::MobileFullScreenAd& ad, const std::string& placementId);
    template <class F>
    auto Guarded(F handler);

    std::vector<std::shared_ptr<plat::MobileBannerView>> banners;
    std::vector<std::shared_ptr<plat::MobileFullScreenAd>> interstitials;
    std::vector<std::pair<AdPlacement, RewardArray>> rewards; // in insertion order
    std::map<const void*, Serving> m_serving; // by ad object
    std::shared_ptr<AdTask> m_bannerTask;     // the latest banner request; other views' answers are stale
    // The SDK may call a handler after this adapter is gone; the handlers hold this weakly.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace pipette
