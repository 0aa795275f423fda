#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "ads/adapters/AdBase.h"
#include "platform/sdk/VideoNetListener.h"

namespace plat {
class VideoNetSdk;
}

namespace pipette {

// The adapter of the engine vendor's video network. Its SDK knows placement names, not ad
// objects: the adapter asks whether a name is ready, shows it, and learns how the show ended
// from the SDK's listener, which is this adapter. Interstitials and rewarded videos are loaded at
// start-up and again after every finish report (a show refused at request time reloads
// nothing); the banner is loaded only when it is hidden. Every ad event goes to analytics under
// the SDK name "videonet ads".
//
// A finish report goes to the task whose show of that name is on (and only the first report of
// each outcome counts), not to whichever task of the type came last: a later request that the
// network refused has moved on to another network by the time the report arrives.
class VideoNetAd : public AdBase, public plat::VideoNetListener {
public:
    VideoNetAd();
    ~VideoNetAd() override;

    std::string gameId = "0000000";
    std::string placementId_banner;
    std::string placementId_video;
    ByPlacement<std::string> rewardIds;

    pipette::Advertiser Advertiser() const override { return pipette::Advertiser::VideoNetAd; }
    void InitSdkParams() override;
    plat::Routine Init() override;
    bool ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) override;
    void HideBanner() override;
    bool ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) override;
    bool IsRewardedVideoReady(AdPlacement placement) const override;
    std::vector<std::string> LoadedAds() const override;

    // The name to show and to test: the placement's own, or the first rewarded name.
    std::string GetPlacementId(AdPlacement placement) const;
    // The id analytics events carry: empty for a rewarded placement without a name of its own.
    std::string GetPlacementId(AdPlacement placement, int idx) const;
    bool IsRewardPlacementId(const std::string& name) const;

    void OnVideoNetReady(const std::string& placementId) override;
    void OnVideoNetDidError(const std::string& message) override;
    void OnVideoNetDidStart(const std::string& placementId) override;
    void OnVideoNetDidFinish(const std::string& placementId, plat::VideoNetShowResult result) override;

private:
    // One show of a name, its task and how the SDK said it ended (nothing yet while it runs).
    struct NameShow {
        std::shared_ptr<AdTask> task;
        std::optional<plat::VideoNetShowResult> ended;
    };

    plat::VideoNetSdk& sdk() const;
    void ServeName(const std::string& name, const std::shared_ptr<AdTask>& task) { m_shows[name] = NameShow{task}; }
    // The task to tell of this outcome of the name's show, or null when it is not news.
    std::shared_ptr<AdTask> Outcome(const std::string& name, plat::VideoNetShowResult result);
    // A banner's or an interstitial's outcome: served unless it failed.
    void ReportServed(const std::shared_ptr<AdTask>& task, plat::VideoNetShowResult result) const;
    void Done(const char* what, int idIdx) const;

    std::map<std::string, NameShow> m_shows;
    // Owns nothing: the SDK holds the listener weakly through it, so it falls silent with us.
    std::shared_ptr<int> m_listenerLife = std::make_shared<int>(0);
};

} // namespace pipette
