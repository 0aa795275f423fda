/*
 * Serves banners, interstitials and rewarded videos from AdMob units. InitSdkParams fills the id
 * tables, Init creates and preloads the full-screen ads from them, and each Show method binds a
 * task to one ad object before starting it. From then on the handlers attached at creation drive
 * the flow: they ask the base class whether an event counts, report to the task, send analytics
 * and load again. Full-screen ads and banner views are created once per slot and reused, so a
 * slot's index matches its index in the id table.
 */
#include "ads/adapters/AdMob.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "ads/banner/UIBanner.h"
#include "ads/mediator/AdNames.h"
#include "ads/mediator/Ads.h"
#include "ads/mediator/Logger.h"
#include "ads/task/AdTask.h"
#include "analytics/wrapper/GAWrapper.h"
#include "core/play/GamePlay.h"
#include "framework/utils/CUtils.h"
#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/sdk/AdNetworkSdk.h"
#include "platform/sdk/BannerAdView.h"
#include "platform/sdk/FullScreenAd.h"
#include "platform/system/DeviceProfile.h"

namespace pipette {

namespace {

using Action = plat::AnalyticsAdAction;

// The app's AdMob account: one application, and two units per banner, interstitial and
// rewarded placement.
const char* const kAppId = "ca-app-pub-7310540583749062~4861930275";
const char* const kUnitPrefix = "ca-app-pub-7310540583749062/";

// The network's published test units, which always fill and never pay.
const char* const kTestBannerAndroid = "ca-app-pub-3940256099942544/6300978111";
const char* const kTestInterstitialAndroid = "ca-app-pub-3940256099942544/1033173712";
const char* const kTestRewardedAndroid = "ca-app-pub-3940256099942544/5224354917";
const char* const kTestBannerIos = "ca-app-pub-3940256099942544/2934735716";
const char* const kTestInterstitialIos = "ca-app-pub-3940256099942544/4411468910";
const char* const kTestRewardedIos = "ca-app-pub-3940256099942544/1712485313";

// The order is the index that callers ask for: first is idIdx 0, second is idIdx 1.
std::vector<std::string> units(const char* first, const char* second) {
    return {std::string(kUnitPrefix) + first, std::string(kUnitPrefix) + second};
}

bool isAndroid() { return plat::Engine::current().service<plat::DeviceProfile>().isAndroid(); }

} // namespace

AdMob::AdMob() : AdBase("admob") {}

AdMob::~AdMob() = default;

plat::AdNetworkSdk& AdMob::sdk() const { return plat::Engine::current().service<plat::AdNetworkSdk>(); }

// ---- ids ----

void AdMob::InitSdkParams() {
    // On other platforms the tables stay empty: no interstitial is created, and every Show takes
    // its failure path and passes the task on.
    if (!isAndroid()) return;
    appid = kAppId;
    unitid_banners = units("1850266417", "9174390226");
    interstitialIds = units("3208713935", "6927155580");
    // The order of the rows matters: RequestRewardAd lends the units of the first row, Challenge,
    // to a placement that has none.
    rewardUnitIds = {
        {AdPlacement::Challenge, units("5512093846", "2885930501")},
        {AdPlacement::Frame, units("7046218853", "4420055519")},
        {AdPlacement::Gift, units("1793892174", "8167728830")},
        {AdPlacement::BestOffer, units("6854647165", "3228483827")},
        {AdPlacement::DoubleOffer, units("9602320481", "5976157148")},
        {AdPlacement::SkinReward, units("2740196385", "8316072954")},
    };
}

// Overwrites the ids in place, so the number of slots stays as InitSdkParams left it and empty
// tables stay empty. It has to run between InitSdkParams and the first creation of an ad, because
// an ad is created from the id in the table at that moment.
void AdMob::SetSdkParamsDebug() {
    const bool android = isAndroid();
    for (auto& u : unitid_banners) u = android ? kTestBannerAndroid : kTestBannerIos;
    for (auto& u : interstitialIds) u = android ? kTestInterstitialAndroid : kTestInterstitialIos;
    for (auto& [placement, list] : rewardUnitIds)
        for (auto& u : list) u = android ? kTestRewardedAndroid : kTestRewardedIos;
}

std::string AdMob::GetPlacementId(AdPlacement placement, int idx) const {
    return PlacementId(unitid_banners, interstitialIds, rewardUnitIds, placement, idx);
}

// Null until RequestRewardAd has run for the placement.
const std::vector<std::shared_ptr<plat::FullScreenAd>>* AdMob::Rewards(AdPlacement placement) const {
    return Find(rewards, placement);
}

// ---- set-up and loading ----

plat::Routine AdMob::Init() {
    if (GamePlay::DEBUG) SetSdkParamsDebug();
    // The routine does not wait for this callback, which only logs; the first interstitial request
    // follows at once.
    sdk().initialize(Guarded([this](const std::string& status) { OnInitComplete(status); }));
    RequestInterstitial();
    co_await plat::Seconds{RandomInitWait()};
    // The mediator may have gone away during the wait, so it is checked before its placement list
    // is read.
    if (!Ads::Instance) co_return;
    for (AdPlacement placement : Ads::Instance->rewardedVideoPlacements) {
        // A placement without units is not preloaded. Its ads are created by the first
        // ShowRewardedVideo that asks for it, and that first show fails over to the next network.
        if (!Find(rewardUnitIds, placement)) continue;
        RequestRewardAd(placement);
        co_await plat::Seconds{RandomInitWait()};
    }
}

void AdMob::OnInitComplete(const std::string& status) {
    Logger::Log("admob OnInitComplete");
    Logger::Log(status);
}

// Creates the missing slots and loads those that hold nothing, so it serves both as first set-up
// and as the reload after a close or a failed show. With slot 0 loaded and slot 1 used up, only
// slot 1 is loaded.
void AdMob::RequestInterstitial() {
    for (size_t i = 0; i < interstitialIds.size(); ++i) {
        // Slots are appended in id order, so this is true once per id and later calls reuse the
        // object with its handlers.
        if (interstitials.size() <= i) {
            auto ad = sdk().createInterstitial(interstitialIds[i]);
            AttachInterstitial(ad);
            interstitials.push_back(ad);
        }
        if (!interstitials[i]->isLoaded()) interstitials[i]->load();
    }
}

// Works like RequestInterstitial for one placement, except that the whole row is created on the
// first call and only reloaded afterwards.
void AdMob::RequestRewardAd(AdPlacement placement) {
    RewardArray* ads = Find(rewards, placement);
    if (!ads) {
        // A placement without units of its own (SkipReward) borrows the first placement's.
        const IdTable* table = Find(rewardUnitIds, placement);
        if (!table && !rewardUnitIds.empty()) table = &rewardUnitIds.front().second;
        RewardArray fresh;
        if (table)
            for (size_t i = 0; i < table->size(); ++i) {
                auto ad = sdk().createRewarded((*table)[i]);
                AttachRewarded(ad, placement, static_cast<int>(i));
                fresh.push_back(ad);
            }
        // The row is stored even when it is empty, so later calls find it and have nothing to
        // load.
        rewards.emplace_back(placement, std::move(fresh));
        // Taken after the insertion, because growing the vector may move the rows.
        ads = &rewards.back().second;
    }
    for (auto& ad : *ads)
        if (!ad->isLoaded()) ad->load();
}

// ---- showing ----

bool AdMob::ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) {
    if (idIdx >= 0 && idIdx < static_cast<int>(interstitials.size()) && interstitials[idIdx]->isLoaded()) {
        const auto& ad = interstitials[static_cast<size_t>(idIdx)];
        // Bound before show, so that an opening or a failure raised from inside show already finds
        // its task.
        Serve(ad.get(), task);
        ad->show();
        Logger::Log("ShowInterstitial-done:" + std::string(ToString(Advertiser())) + "_" + std::to_string(idIdx));
        return true;
    }
    // Refills every empty interstitial slot, not just the one asked for, before the task goes on
    // to its next ad.
    RequestInterstitial();
    SendAdEvent(Action::FailedShow, AdType::Interstitial, GetPlacementId(task->Placement, idIdx));
    task->ReqNextAd();
    return false;
}

bool AdMob::ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) {
    RewardArray* ads = Find(rewards, task->Placement);
    if (ads && idIdx >= 0 && idIdx < static_cast<int>(ads->size()) && (*ads)[idIdx]->isLoaded()) {
        const auto& ad = (*ads)[static_cast<size_t>(idIdx)];
        Serve(ad.get(), task);
        ad->show();
        Logger::Log("ShowRewardedVideo-done:" + std::string(ToString(Advertiser())) + "_" + std::to_string(idIdx));
        return true;
    }
    // Also creates the row when this placement is asked for the first time, so a later request can
    // find a loaded ad.
    RequestRewardAd(task->Placement);
    SendAdEvent(Action::FailedShow, AdType::RewardedVideo, GetPlacementId(task->Placement, idIdx));
    task->ReqNextAd();
    return false;
}

// True when any slot is loaded, while ShowRewardedVideo tries only the index it is given. With
// slot 0 empty and slot 1 loaded this answers true, yet a show with idIdx 0 still fails and passes
// the task on.
bool AdMob::IsRewardedVideoReady(AdPlacement placement) const {
    const RewardArray* ads = Rewards(placement);
    return ads && std::any_of(ads->begin(), ads->end(), [](const auto& ad) { return ad->isLoaded(); });
}

bool AdMob::ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) {
    // Set before anything else, so a load still under way for an earlier request no longer matches
    // and is hidden when it arrives.
    m_bannerTask = task;
    HideBanner();
    // Must come before the clamp, whose upper bound would be -1 for an empty table.
    if (unitid_banners.empty()) {
        SendAdEvent(Action::FailedShow, AdType::Banner, "");
        task->ReqNextAd();
        return false;
    }
    // An index outside the table is pulled to the nearest unit: with two units, 5 becomes 1 and -1
    // becomes 0.
    const int k = std::clamp(idIdx, 0, static_cast<int>(unitid_banners.size()) - 1);
    // Views are created in order up to k, so asking for index 1 first creates views 0 and 1 but
    // loads only view 1.
    while (static_cast<int>(banners.size()) < k + 1) {
        const size_t i = banners.size();
        auto view = sdk().createBanner(unitid_banners[i], CUtils::IsIpad() ? plat::BannerAdSize::Standard
                                                                          : plat::BannerAdSize::AnchoredAdaptive);
        AttachBanner(view, k);
        banners.push_back(view);
    }
    const auto& view = banners[static_cast<size_t>(k)];
    Serve(view.get(), task);
    view->loadAd();
    // True means that the load has started. The task hears the outcome from onLoaded or
    // onFailedToLoad.
    return true;
}

void AdMob::HideBanner() {
    // Hidden views are kept, since ShowBanner reuses them by index.
    for (auto& view : banners) view->hide();
}

void AdMob::OnDestroy() {
    for (auto& ad : interstitials) ad->destroy();
    for (auto& view : banners) view->destroy();
}

// ---- SDK events ----

void AdMob::AttachInterstitial(const std::shared_ptr<plat::FullScreenAd>& adPtr) {
    // The handlers live inside the ad, so they capture a plain pointer: a shared pointer would
    // make the ad own itself and never be freed.
    plat::FullScreenAd* ad = adPtr.get();
    const std::string unit = ad->unitId();
    ad->events.onOpening = Guarded([this, ad, unit] {
        Opened(ad);
        SendAdEvent(Action::Show, AdType::Interstitial, unit);
    });
    // The network's "leaving the application": the player clicked through.
    ad->events.onClicked = Guarded([this, unit] { SendAdEvent(Action::Clicked, AdType::Interstitial, unit); });
    ad->events.onFailedToShow = Guarded([this, ad, unit](const std::string&) {
        // The task is passed on before the reload, and only if the ad had not opened yet; the
        // reload happens either way.
        OnShowFailed(AdType::Interstitial, *ad, unit);
        RequestInterstitial();
    });
    ad->events.onClosed = Guarded([this, ad, unit] {
        // Null for a close without an opening or for a second close. Such an event neither
        // completes the task nor triggers a reload.
        std::shared_ptr<AdTask> task = Closed(ad);
        if (!task) {
            Logger::LogWarning("a close of interstitial " + unit + " that is not on screen; ignored");
            return;
        }
        task->OnAdCompletedSuccess(Advertiser());
        Logger::Log("HandleAdClosed event received. sender: interstitial " + unit + ", args: none");
        RequestInterstitial();
    });
}

void AdMob::AttachRewarded(const std::shared_ptr<plat::FullScreenAd>& adPtr, AdPlacement placement, int index) {
    plat::FullScreenAd* ad = adPtr.get();
    const std::string id = GetPlacementId(placement, index);
    ad->events.onOpening = Guarded([this, ad, id] {
        Opened(ad);
        // The timer is keyed by the placement id and stopped under the same id when the ad closes.
        if (GAWrapper::Instance) GAWrapper::Instance->StartRewardTimer(id);
    });
    ad->events.onFailedToShow = Guarded([this, ad, id, placement](const std::string&) {
        OnShowFailed(AdType::RewardedVideo, *ad, id);
        RequestRewardAd(placement);
    });
    ad->events.onEarnedReward = Guarded([this, ad, id](const std::string& type, double amount) {
        // Each show pays at most one reward; a repeat, or one before the opening, ends at the
        // warning.
        std::shared_ptr<AdTask> task = Rewarded(ad);
        if (!task) {
            Logger::LogWarning("a reward of " + ad->unitId() + " outside its show; ignored");
            return;
        }
        task->OnAdCompletedSuccess(true, Advertiser());
        std::ostringstream line;
        line << "User rewarded with: " << amount << " " << type;
        Logger::Log(line.str());
        SendAdEvent(Action::RewardReceived, AdType::RewardedVideo, id);
    });
    ad->events.onClosed = Guarded([this, ad, id, placement] {
        std::shared_ptr<AdTask> task = Closed(ad);
        if (!task) {
            Logger::LogWarning("a close of " + ad->unitId() + " that is not on screen; ignored");
            return;
        }
        // Without a GAWrapper the duration is 0. The Show event of a rewarded video is sent here
        // and not at the opening, because it carries this duration.
        const int64_t duration = GAWrapper::Instance ? GAWrapper::Instance->StopRewardTimer(id) : 0;
        SendAdEvent(Action::Show, AdType::RewardedVideo, id, duration);
        Logger::Log("ads Close");
        RequestRewardAd(placement);
        // Sent for every counted close, also when the reward has already reported true for the
        // same show.
        task->OnAdCompletedSuccess(false, Advertiser());
    });
}

void AdMob::OnShowFailed(AdType type, const plat::FullScreenAd& ad, const std::string& placementId) {
    // The network took the ad and then could not put it on screen: the request goes on to the
    // next network as if this one had had nothing loaded.
    std::shared_ptr<AdTask> task = ShowFailed(&ad);
    // Null when the ad had opened or its failure was already handled. Returning here keeps the
    // task from being passed on twice.
    if (!task) return;
    SendAdEvent(Action::FailedShow, type, placementId);
    task->ReqNextAd();
}

void AdMob::AttachBanner(const std::shared_ptr<plat::BannerAdView>& viewPtr, int index) {
    plat::BannerAdView* view = viewPtr.get();
    const std::string unit = view->unitId();
    view->events.onLoaded = Guarded([this, view, index] { OnBannerLoaded(*view, index); });
    view->events.onFailedToLoad = Guarded([this, view, unit](const std::string& message) {
        // Every failed load is counted in analytics, but the task is passed on only for the first
        // failure since the last load.
        SendAdEvent(Action::FailedShow, AdType::Banner, unit);
        view->hide();
        if (std::shared_ptr<AdTask> task = BannerFailed(view)) task->ReqNextAd();
        plat::Log::info("HandleFailedToReceiveAd event received with message: " + message);
    });
    view->events.onOpening = Guarded([this, view, unit] {
        // For a banner the opening event is a click on it, so it is recorded as Clicked.
        SendAdEvent(Action::Clicked, AdType::Banner, unit);
        if (std::shared_ptr<AdTask> task = ServedTask(view)) task->OnAdCompletedSuccess(Advertiser());
    });
}

void AdMob::OnBannerLoaded(plat::BannerAdView& view, int index) {
    std::shared_ptr<AdTask> task = ServedTask(&view);
    // The view must still serve the latest request. If request A loads view 0 and request B then
    // loads view 1, A's late answer finds A's task, which differs from m_bannerTask, and view 0 is
    // hidden. A repeated load for the current request passes and is shown again.
    if (!task || task != m_bannerTask || view.isDestroyed()) {
        view.hide(); // an answer for a banner the game no longer wants on screen
        return;
    }
    BannerLoaded(&view);
    const float scale = sdk().displayScale();
    // Takes 15 units times the display scale off the height, with a scale near zero counted as 1.
    // A height of 150 gives 105 at scale 3 and 135 at scale 0.
    Ads::BannerHeight = view.heightInPixels() - (std::fabs(scale) < 0.0001f ? 15.0f : 15.0f * scale);
    // Outside play there may be no strip; the steps that touch it are then skipped and the banner
    // is still shown.
    plat::SceneObject* strip = GamePlay::Instance ? GamePlay::Instance->UIBanner.get() : nullptr;
    if (GAWrapper::IsShowUIBanner() && strip)
        if (plat::Transform* holder = strip->transform().parent()) holder->object().setActive(true);
    if (UIBanner* banner = strip ? strip->getComponent<UIBanner>() : nullptr) {
        banner->ResetSize();
        banner->UpdateSize();
    }
    const int screenHeight = sdk().screenHeight();
    // The last number is what remains of the screen above banner and margin: 2400 high, a banner
    // of 150 and a margin of 20 log 2230. It is only logged.
    Logger::Log(std::to_string(screenHeight) + " " + std::to_string(Ads::BannerBottomMargin) + " " +
                std::to_string(screenHeight - static_cast<int>(view.heightInPixels()) -
                               static_cast<int>(Ads::BannerBottomMargin)));
    view.show();
    task->OnAdCompletedSuccess(Advertiser());
    Logger::Log("ShowBanner-done:" + std::string(ToString(Advertiser())) + "_" + std::to_string(index));
    Logger::Log("admob-showbanner");
    plat::Log::info("HandleAdLoaded event received");
    std::ostringstream size;
    size << "Ad Height: " << view.heightInPixels() << ", width: " << view.widthInPixels();
    plat::Log::info(size.str());
    // A banner goes on screen as soon as it loads, so both events are sent together.
    SendAdEvent(Action::Loaded, AdType::Banner, view.unitId());
    SendAdEvent(Action::Show, AdType::Banner, view.unitId());
}

std::vector<std::string> AdMob::LoadedAds() const { return LoadedOf(banners, interstitials, rewards); }

} // namespace pipette
