/*
 * Runs banner, interstitial and rewarded shows on an SDK that is addressed by placement name. Each
 * show method tests the name, records the task in m_shows and then calls the SDK; a name that is
 * not ready sends the task on through ReqNextAd. The SDK later calls OnVideoNetDidFinish, which
 * finds the task through Outcome, tells it the result and, except for the banner, loads the name
 * again. InitSdkParams has to run before Init, because Init uses the game id and names it fills
 * in.
 */
#include "ads/adapters/VideoNetAd.h"

#include <algorithm>

#include "ads/banner/UIBanner.h"
#include "ads/mediator/AdNames.h"
#include "ads/mediator/Logger.h"
#include "ads/task/AdTask.h"
#include "core/play/GamePlay.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/sdk/VideoNetSdk.h"
#include "platform/system/DeviceProfile.h"

namespace pipette {

namespace {

using Action = plat::AnalyticsAdAction;
using ShowResult = plat::VideoNetShowResult;

// The app's game ids in the network's dashboard.
const char* const kGameIdAndroid = "4718253";
const char* const kGameIdOther = "4718252";
// The banner height the strip kept free for banners is asked to make room for (it takes 35
// points for any banner but AdMob's).
constexpr int kBannerPoints = 35;

std::string videoNetAnswer(bool value) { return value ? "True" : "False"; }

} // namespace

VideoNetAd::VideoNetAd() : AdBase("videonet ads") {}

VideoNetAd::~VideoNetAd() = default;

plat::VideoNetSdk& VideoNetAd::sdk() const { return plat::Engine::current().service<plat::VideoNetSdk>(); }

// ---- ids ----

void VideoNetAd::InitSdkParams() {
    gameId = plat::Engine::current().service<plat::DeviceProfile>().isAndroid() ? kGameIdAndroid : kGameIdOther;
    placementId_banner = "banner";
    placementId_video = "video";
    // The order matters: the first entry is what the one-argument GetPlacementId falls back to.
    // SkipReward has no entry, so it is shown under "rewardedVideo".
    rewardIds = {
        {AdPlacement::Challenge, "rewardedVideo"}, {AdPlacement::Frame, "skin"},
        {AdPlacement::Gift, "gift"},               {AdPlacement::BestOffer, "bestreward"},
        {AdPlacement::DoubleOffer, "doublereward"}, {AdPlacement::SkinReward, "skinreward"},
    };
}

std::string VideoNetAd::GetPlacementId(AdPlacement placement) const {
    if (const std::string* name = Find(rewardIds, placement)) return *name;
    return rewardIds.empty() ? std::string() : rewardIds.front().second;
}

// Unlike the overload above, this one has no fallback: SkipReward gives an empty id, so its events
// are not counted under Challenge's name. The index is ignored.
std::string VideoNetAd::GetPlacementId(AdPlacement placement, int) const {
    if (placement == AdPlacement::Interstitial) return placementId_video;
    if (placement == AdPlacement::Banner) return placementId_banner;
    const std::string* name = Find(rewardIds, placement);
    return name ? *name : std::string();
}

// Compares names, not placements, because a finish report carries nothing but the name.
bool VideoNetAd::IsRewardPlacementId(const std::string& name) const {
    return std::any_of(rewardIds.begin(), rewardIds.end(), [&](const auto& e) { return e.second == name; });
}

// ---- set-up ----

plat::Routine VideoNetAd::Init() {
    // On an unsupported device the routine ends after one frame with no listener registered and
    // nothing loaded.
    const bool supported = sdk().isSupported();
    Logger::Log("VideoNet IsSupported: " + videoNetAnswer(supported));
    if (!supported) {
        co_await plat::NextFrame{};
        co_return;
    }
    Logger::Log("VideoNet gameId: " + gameId);
    sdk().initialize(gameId);
    // The pointer shares m_listenerLife's count but points at this adapter, so releasing it never
    // deletes the adapter. It is registered before the first load, so no report of a load can come
    // ahead of it.
    sdk().addListener(std::shared_ptr<plat::VideoNetListener>(m_listenerLife, this));
    sdk().load(placementId_video);
    // Until this wait is over only the interstitial name has been requested; the rewarded names
    // follow it.
    co_await plat::Seconds{RandomInitWait()};
    for (const auto& [placement, name] : rewardIds) sdk().load(name);
    Logger::Log("VideoNet IsInitialized: " + videoNetAnswer(sdk().isInitialized()));
    co_await plat::NextFrame{};
}

// ---- showing ----

void VideoNetAd::Done(const char* what, int idIdx) const {
    Logger::Log(std::string(what) + "-done:" + ToString(Advertiser()) + "_" + std::to_string(idIdx));
}

// Returns true once the SDK has been told to show. On false the task has already been sent on by
// ReqNextAd; the other two show methods keep the same contract.
bool VideoNetAd::ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) {
    if (!sdk().isReady(placementId_banner)) {
        SendAdEvent(Action::FailedShow, AdType::Banner, placementId_banner);
        task->ReqNextAd();
        return false;
    }
    // Recorded before the SDK call, so that a finish report coming straight out of it already
    // finds its task. It also replaces the previous show's record, which clears the old outcome.
    ServeName(placementId_banner, task);
    sdk().setBannerPosition(plat::VideoNetBannerPosition::BottomCenter);
    sdk().showBanner(placementId_banner);
    SendAdEvent(Action::Show, AdType::Banner, placementId_banner);
    // The strip follows this network's smaller banner; only an AdMob banner makes it visible.
    plat::SceneObject* strip = GamePlay::Instance ? GamePlay::Instance->UIBanner.get() : nullptr;
    // The int argument selects the overload that first sets Ads::BannerHeight; the one without
    // arguments would lay the strip out with the height of the banner before. Without a game
    // screen or a strip this step is skipped.
    if (UIBanner* banner = strip ? strip->getComponent<UIBanner>() : nullptr) banner->ResetSize(kBannerPoints);
    Done("ShowBanner", idIdx);
    return true;
}

void VideoNetAd::HideBanner() {
    sdk().hideBanner();
    // ShowBanner only tests readiness and never loads, so this request is what prepares the next
    // banner.
    sdk().loadBanner(placementId_banner);
}

bool VideoNetAd::ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) {
    const bool ready = sdk().isReady(placementId_video);
    Logger::Log("VideoNet IsReady(" + placementId_video + "): " + videoNetAnswer(ready));
    if (!ready) {
        SendAdEvent(Action::FailedShow, AdType::Interstitial, placementId_video);
        task->ReqNextAd();
        return false;
    }
    ServeName(placementId_video, task);
    sdk().show(placementId_video);
    Logger::Log("videoId show ----------------------- ");
    SendAdEvent(Action::Show, AdType::Interstitial, placementId_video);
    Done("ShowInterstitial", idIdx);
    return true;
}

bool VideoNetAd::ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) {
    // The two ids can differ: for SkipReward the name shown is "rewardedVideo", while the Show and
    // FailedShow events carry an empty id.
    const std::string name = GetPlacementId(task->Placement);
    const std::string eventId = GetPlacementId(task->Placement, idIdx);
    const bool ready = sdk().isReady(name);
    Logger::Log("VideoNet IsReady(" + name + "): " + videoNetAnswer(ready));
    if (!ready) {
        SendAdEvent(Action::FailedShow, AdType::RewardedVideo, eventId);
        task->ReqNextAd();
        return false;
    }
    // The record is kept by name, so placements sharing a name share one record, and the later
    // show takes it over.
    ServeName(name, task);
    sdk().show(name);
    std::string line(31, '-');
    line += "Show_VideoNetAd";
    Logger::Log(line);
    SendAdEvent(Action::Show, AdType::RewardedVideo, eventId);
    Done("ShowRewardedVideo", idIdx);
    return true;
}

// Uses the same fallback as ShowRewardedVideo, so the answer concerns the very name that would be
// shown.
bool VideoNetAd::IsRewardedVideoReady(AdPlacement placement) const { return sdk().isReady(GetPlacementId(placement)); }

// The network keeps one ad per name, so each kind has the single index 0.
std::vector<std::string> VideoNetAd::LoadedAds() const {
    std::vector<std::string> out;
    if (sdk().isReady(placementId_banner)) out.push_back("banner_0");
    if (sdk().isReady(placementId_video)) out.push_back("interstitial_0");
    // Goes through the table's own entries, so a placement that borrows a name, such as
    // SkipReward, is not listed.
    for (const auto& [placement, name] : rewardIds)
        if (sdk().isReady(name)) out.push_back(std::string(ToString(placement)) + "_0");
    return out;
}

// ---- listener ----

void VideoNetAd::OnVideoNetReady(const std::string&) {}
void VideoNetAd::OnVideoNetDidError(const std::string&) {}
void VideoNetAd::OnVideoNetDidStart(const std::string&) {}

// Records are not erased after a report: the remembered outcome is what identifies a repeat, until
// ServeName starts a new show of the name.
std::shared_ptr<AdTask> VideoNetAd::Outcome(const std::string& name, ShowResult result) {
    auto it = m_shows.find(name);
    if (it == m_shows.end()) return nullptr; // no show of ours
    NameShow& s = it->second;
    // The first outcome is news; so is a video played to the end after the same show was
    // reported skipped (the task's reward grace takes it). Anything else repeats an answer.
    const bool news = !s.ended || (result == ShowResult::Finished && *s.ended == ShowResult::Skipped);
    if (!news) return nullptr;
    // Skipped followed by Finished returns the task twice, and a further Finished returns null.
    // After Failed, or after Finished, any later report returns null.
    s.ended = result;
    return s.task;
}

// A null task means that Outcome found no news. Skipped counts as served here, since no reward
// depends on watching to the end.
void VideoNetAd::ReportServed(const std::shared_ptr<AdTask>& task, ShowResult result) const {
    if (!task) return;
    if (result == ShowResult::Failed)
        task->ReqNextAd(); // taken and then not shown: on to the next network
    else
        task->OnAdCompletedSuccess(Advertiser());
}

void VideoNetAd::OnVideoNetDidFinish(const std::string& name, ShowResult result) {
    if (name == placementId_banner) {
        ReportServed(Outcome(name, result), result); // nothing is loaded again
    } else if (IsRewardPlacementId(name)) {
        std::shared_ptr<AdTask> task = Outcome(name, result);
        // The log line is written for every report, repeats included; only the task and the reward
        // event depend on the outcome being news.
        switch (result) {
        case ShowResult::Failed:
            Logger::LogError("Video failed to show");
            if (task) task->ReqNextAd();
            break;
        case ShowResult::Skipped:
            Logger::LogWarning("Video was skipped - Do NOT reward the player");
            if (task) task->OnAdCompletedSuccess(false, Advertiser());
            break;
        case ShowResult::Finished:
            Logger::Log("Video completed - Offer a reward to the player");
            if (task) {
                task->OnAdCompletedSuccess(true, Advertiser());
                // Sent only along with a task, so a repeated Finished report does not count the
                // reward twice.
                SendAdEvent(Action::RewardReceived, AdType::RewardedVideo, name);
            }
            break;
        }
        // Runs whatever the result was, so a failed or skipped video is replaced just like a
        // finished one.
        sdk().load(name);
    } else if (name == placementId_video) {
        ReportServed(Outcome(name, result), result);
        sdk().load(placementId_video);
    }
}

} // namespace pipette
