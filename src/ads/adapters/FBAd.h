#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ads/adapters/AdBase.h"

namespace plat {
class BannerAdView;
class FullScreenAd;
class NetworkAd;
class SocialAdsSdk;
} // namespace plat

namespace pipette {

// The adapter of the Audience Network. It preloads two interstitials and the rewarded videos of
// the mediator's own rewarded placements (BestOffer, DoubleOffer and SkipReward have none and
// always pass on), reloads them after every close and failed show, and reports every ad event to
// analytics under the SDK name "fb ad". Its banners work, though the mediator keeps this network
// out of every banner order. Every ad object is registered with the mediator's scene object,
// through which its events come; they report to the task the object serves (AdBase::Serving).
class FBAd : public AdBase {
public:
    FBAd();
    ~FBAd() override;

    IdTable id_banners;
    IdTable id_interstitials;
    ByPlacement<IdTable> rewardIds;

    pipette::Advertiser Advertiser() const override { return pipette::Advertiser::FBAd; }
    void InitSdkParams() override;
    plat::Routine Init() override;
    bool ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool IsRewardedVideoReady(AdPlacement placement) const override;
    std::vector<std::string> LoadedAds() const override;
    void OnDestroy() override;

    std::string GetPlacementId(AdPlacement placement, int idx) const;
    void InitInterstitial();
    void LoadInterstitial();
    std::vector<std::shared_ptr<plat::FullScreenAd>> InitRewardedVideoOne(AdPlacement placement,
                                                                                 const IdTable& ids);

    const std::vector<std::shared_ptr<plat::BannerAdView>>& Banners() const { return banners; }
    const std::vector<std::shared_ptr<plat::FullScreenAd>>& InterstitialAds() const { return interstitialAds; }
    const std::vector<std::shared_ptr<plat::FullScreenAd>>* Rewards(AdPlacement placement) const;

private:
    using RewardArray = std::vector<std::shared_ptr<plat::FullScreenAd>>;

    plat::SocialAdsSdk& sdk() const;
    void Register(plat::NetworkAd& ad) const;
    void AttachInterstitial(plat::FullScreenAd& ad, const std::string& id);
    void AttachRewarded(plat::FullScreenAd& ad, const std::string& id);
    void AttachBanner(plat::BannerAdView& view, const std::string& id, int slot);
    void OnShowFailed(AdType type, const plat::FullScreenAd& ad, const std::string& id);

    std::vector<std::shared_ptr<plat::BannerAdView>> banners; // slots may be empty
    std::vector<std::shared_ptr<plat::FullScreenAd>> interstitialAds;
    ByPlacement<RewardArray> rewards;
};

} // namespace pipette
