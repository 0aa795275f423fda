#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/adapters/AdBase.h"

namespace plat {
class AdNetworkSdk;
class BannerAdView;
class FullScreenAd;
} // namespace plat

namespace pipette {

// The adapter of the AdMob network. It preloads two interstitials and the rewarded videos of the
// mediator's own rewarded placements, loads banners on request, reloads every ad after each use
// and reports every ad event to analytics under the SDK name "admob". Events report to the task
// their ad object serves (AdBase::Serving).
class AdMob : public AdBase {
public:
    AdMob();
    ~AdMob() override;

    std::string appid;
    IdTable unitid_banners;
    IdTable interstitialIds;
    ByPlacement<IdTable> rewardUnitIds;

    pipette::Advertiser Advertiser() const override { return pipette::Advertiser::AdMob; }
    void InitSdkParams() override;
    plat::Routine Init() override;
    bool ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool IsRewardedVideoReady(AdPlacement placement) const override;
    std::vector<std::string> LoadedAds() const override;
    void OnDestroy() override;

    void SetSdkParamsDebug();
    std::string GetPlacementId(AdPlacement placement, int idx) const;
    void OnInitComplete(const std::string& status);
    void RequestInterstitial();
    void RequestRewardAd(AdPlacement placement);

    const std::vector<std::shared_ptr<plat::BannerAdView>>& Banners() const { return banners; }
    const std::vector<std::shared_ptr<plat::FullScreenAd>>& Interstitials() const { return interstitials; }
    const std::vector<std::shared_ptr<plat::FullScreenAd>>* Rewards(AdPlacement placement) const;

private:
    using RewardArray = std::vector<std::shared_ptr<plat::FullScreenAd>>;

    plat::AdNetworkSdk& sdk() const;
    void AttachInterstitial(const std::shared_ptr<plat::FullScreenAd>& ad);
    void AttachRewarded(const std::shared_ptr<plat::FullScreenAd>& ad, AdPlacement placement, int index);
    void AttachBanner(const std::shared_ptr<plat::BannerAdView>& view, int index);
    void OnBannerLoaded(plat::BannerAdView& view, int index);
    void OnShowFailed(AdType type, const plat::FullScreenAd& ad, const std::string& placementId);

    std::vector<std::shared_ptr<plat::BannerAdView>> banners;
    std::vector<std::shared_ptr<plat::FullScreenAd>> interstitials;
    ByPlacement<RewardArray> rewards;
    std::shared_ptr<AdTask> m_bannerTask; // the latest banner request; other views' answers are stale
};

} // namespace pipette
