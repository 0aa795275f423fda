#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/mediator/AdCallback.h"
#include "ads/mediator/AdPlacement.h"
#include "ads/mediator/AdShow.h"
#include "ads/mediator/AdType.h"
#include "ads/mediator/Advertiser.h"
#include "ads/mediator/InterstitialBlock.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Component.h"

namespace plat {
template <class T>
class ClassBuilder;
}

namespace pipette {

class AdBase;
class AdTask;
class AdsInspector;

// The one object through which the game asks for ads. It owns one adapter per network and, per
// ad type, an order list of (network, id index) entries parsed from the order strings; every
// request becomes an AdTask that walks its list and calls back once (see AdTask for the frames).
// It also paces interstitials by the analytics remote settings and holds the banner geometry.
// It survives scene loads; a later duplicate destroys its own scene object.
//
// Order strings: pieces separated by ","; each piece, lower-cased but not trimmed, names a
// network by its first letter (a AdMob, f FBAd, u VideoNetAd; anything else, an empty piece or
// one starting with a blank is skipped) and an id by the number after it, one-based ("a2" is
// AdMob index 1; a bare "u", "u0" or "ux" is index 0). A network that was not created drops its
// pieces; duplicates stay; an index past the network's ids is left for the adapter to refuse.
// A blank order string, or the one already parsed, keeps the current list.
class Ads : public plat::Component {
    PLAT_COMPONENT(Ads, plat::Component)
public:
    using AdapterMaker = std::function<std::unique_ptr<AdBase>()>;
    using AdList = std::vector<AdShow>;

    static void describe(plat::ClassBuilder<Ads>& c);
    Ads();
    ~Ads() override;

    static Ads* Instance;
    static float BannerHeight;       // rewritten when a banner loads
    static float BannerTopMargin;
    static float BannerBottomMargin;
    static float BannerAreaHeight() { return BannerHeight + BannerTopMargin + BannerBottomMargin; }
    // The network kinds a new mediator creates, in this order (AdMob first, then FBAd, then
    // VideoNetAd, as far as each is switched on here).
    static std::vector<AdapterMaker> AdapterKinds;

    int32_t LastRewardVideoLevel = 0; // written by the screens that grant a rewarded video

    // Fixed at construction.
    const std::vector<Advertiser> adDisabled{};
    const std::vector<Advertiser> bannerDisabled{Advertiser::FBAd};
    const std::vector<Advertiser> interstitialDisabled{};
    const std::vector<Advertiser> rewardedVideoDisabled{};
    // SkinReward last: the others keep their order, and Challenge's list stays the one borrowed.
    const std::vector<AdPlacement> rewardedVideoPlacements{AdPlacement::Challenge, AdPlacement::Gift,
                                                           AdPlacement::Frame, AdPlacement::SkinReward};

    void ShowBanner(AdCallback callback);
    void HideBanner();
    void ShowInterstitial(AdCallback callback);
    void ShowRewardedVideo(AdCallback callback, AdPlacement placement);
    bool IsRewardedVideoReady(AdPlacement placement) const;
    // The pacing rule: true exactly when nothing blocks the next interstitial.
    bool CanPlayInterstitial() const { return !InterstitialBlocker(); }
    // What holds the next interstitial back now, or nothing. Where several do, the one that
    // lasts longest is named: ads switched off, then the start level, then a rewarded video
    // earned on this level, then the level gap or the interval since the last one.
    std::optional<InterstitialBlock> InterstitialBlocker() const;
    void PlayedInterstitialAds();
    bool IsShowUIBanner() const;
    void OnTaskCompleted(const std::shared_ptr<AdTask>& task);

    void Init();
    void InitControl();
    // Fills the scratch list from an order string and answers it.
    const AdList& ParseCfg(const std::string& order);

    const std::vector<std::unique_ptr<AdBase>>& Adapters() const { return m_ads; }
    const AdList& BannerAds() const { return *m_bannerAds; }
    const AdList& InterstitialAds() const { return *m_interstitialAds; }
    // The list a rewarded request of the placement walks; null when there is none at all.
    std::shared_ptr<AdList> RewardedVideoAds(AdPlacement placement) const;
    size_t TasksInFlight() const { return m_tasks.size(); }
    const AdsInspector& Inspector() const { return *m_inspector; }
    const plat::LocalDateTime& LastInterstitialTime() const { return m_lastInterstitialTime; }
    int32_t LastInterstitialLevel() const { return m_lastInterstitialLevel; }
    int32_t PlayedInterstitials() const { return m_playedInterstitials; }

    void onCreate() override;
    void onDestroy() override;

private:
    void SortBanner();
    void SortInterstitial();
    void SortRewardedVideo();
    // Parses `order` into `list` (without the networks in `disabled`) unless it is blank or equal
    // to `last`; true when the list was rebuilt.
    bool Sort(const std::string& order, const std::vector<Advertiser>& disabled, std::string& last, AdList& list);
    void StartTask(pipette::AdType type, AdPlacement placement, std::shared_ptr<AdList> list, AdCallback callback);
    static std::string Describe(const AdList& list);
    int CurrentLevel() const;

    std::vector<std::unique_ptr<AdBase>> m_ads;
    std::shared_ptr<AdList> m_bannerAds = std::make_shared<AdList>();
    std::shared_ptr<AdList> m_interstitialAds = std::make_shared<AdList>();
    std::vector<std::pair<AdPlacement, std::shared_ptr<AdList>>> m_rewardedVideoAds; // in insertion order
    AdList m_tmp;
    std::vector<std::shared_ptr<AdTask>> m_tasks;
    std::string m_lastBannerCfg;
    std::string m_lastInterstitialCfg;
    std::vector<std::pair<AdPlacement, std::string>> m_lastRewardedVideoCfg;
    plat::LocalDateTime m_lastInterstitialTime;
    int32_t m_lastInterstitialLevel = -100;
    int32_t m_playedInterstitials = 0;
    std::unique_ptr<AdsInspector> m_inspector;
    int m_inspectorView = 0; // its tab in the developer overlay
    bool m_duplicate = false;
};

} // namespace pipette
