/*
 * Serves the same three kinds of ad from Audience Network placements. InitSdkParams fills the id
 * tables, Init builds and loads the full-screen ads, and each Show method binds the task to an ad
 * object whose handlers later report to it through the base class's checks. Full-screen ads are
 * kept and reloaded, whereas a banner view lives for one request: hiding destroys it and the next
 * ShowBanner creates another. Each full-screen load is also sent to analytics as a Request event,
 * apart from the reload after a failed rewarded show.
 */
#include "ads/adapters/FBAd.h"

#include <algorithm>

#include "ads/mediator/AdNames.h"
#include "ads/mediator/Ads.h"
#include "ads/mediator/Logger.h"
#include "ads/task/AdTask.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/sdk/BannerAdView.h"
#include "platform/sdk/FullScreenAd.h"
#include "platform/sdk/SocialAdsSdk.h"
#include "platform/system/DeviceProfile.h"

namespace pipette {

namespace {

using Action = plat::AnalyticsAdAction;

// The app's Audience Network placements: the app's id, an underscore, the placement's number.
std::vector<std::string> ids(const char* first, const char* second) {
    const std::string app = "418263907514726_";
    return {app + first, app + second};
}

} // namespace

FBAd::FBAd() : AdBase("fb ad") {}

FBAd::~FBAd() = default;

plat::SocialAdsSdk& FBAd::sdk() const { return plat::Engine::current().service<plat::SocialAdsSdk>(); }

// Ties the ad to the mediator's scene object. Each creation path calls it before the ad is loaded;
// without a mediator the ad stays unregistered.
void FBAd::Register(plat::NetworkAd& ad) const {
    if (Ads::Instance) ad.registerWith(Ads::Instance->object());
}

void FBAd::InitSdkParams() {
    // Elsewhere the tables stay empty, so no ads are created and every Show passes its task on.
    if (!plat::Engine::current().service<plat::DeviceProfile>().isAndroid()) return;
    id_banners = ids("602918374615283", "602918374615284");
    id_interstitials = ids("602918374615290", "602918374615291");
    rewardIds = {
        {AdPlacement::Challenge, ids("602918374615301", "602918374615302")},
        {AdPlacement::Frame, ids("602918374615311", "602918374615312")},
        {AdPlacement::Gift, ids("602918374615321", "602918374615322")},
        {AdPlacement::BestOffer, ids("602918374615331", "602918374615332")},
        {AdPlacement::DoubleOffer, ids("602918374615341", "602918374615342")},
        {AdPlacement::SkinReward, ids("602918374615351", "602918374615352")},
    };
}

std::string FBAd::GetPlacementId(AdPlacement placement, int idx) const {
    return PlacementId(id_banners, id_interstitials, rewardIds, placement, idx);
}

// Null for a placement that Init did not set up.
const std::vector<std::shared_ptr<plat::FullScreenAd>>* FBAd::Rewards(AdPlacement placement) const {
    return Find(rewards, placement);
}

// ---- set-up and loading ----

plat::Routine FBAd::Init() {
    // Creation and loading are separate steps, so that later reloads can call LoadInterstitial
    // alone and keep the objects and their handlers.
    InitInterstitial();
    LoadInterstitial();
    co_await plat::Seconds{RandomInitWait()};
    // The routine was suspended for a while, so the mediator is checked again before its list is
    // used.
    if (!Ads::Instance) co_return;
    for (AdPlacement placement : Ads::Instance->rewardedVideoPlacements) {
        const IdTable* table = Find(rewardIds, placement);
        // A placement without ids gets no row, and ShowRewardedVideo then passes its tasks
        // straight on.
        if (!table) continue;
        // The row is appended without looking for an existing one, and Find returns the first
        // match, so Init must run only once.
        rewards.emplace_back(placement, InitRewardedVideoOne(placement, *table));
        co_await plat::Seconds{RandomInitWait()};
    }
}

void FBAd::InitInterstitial() {
    // Starting from an empty list keeps slot i in step with id i if this runs again.
    interstitialAds.clear();
    for (const std::string& id : id_interstitials) {
        auto ad = sdk().createInterstitial(id);
        Register(*ad);
        AttachInterstitial(*ad, id);
        interstitialAds.push_back(ad);
    }
}

void FBAd::LoadInterstitial() {
    for (size_t i = 0; i < interstitialAds.size(); ++i) {
        // A loaded ad is left alone, so only slots that are really asked to load produce a Request
        // event.
        if (interstitialAds[i]->isLoaded()) continue;
        SendAdEvent(Action::Request, AdType::Interstitial, GetPlacementId(AdPlacement::Interstitial, static_cast<int>(i)));
        interstitialAds[i]->load();
    }
}

std::vector<std::shared_ptr<plat::FullScreenAd>> FBAd::InitRewardedVideoOne(AdPlacement, const IdTable& table) {
    RewardArray out;
    for (const std::string& id : table) {
        auto ad = sdk().createRewarded(id);
        Register(*ad);
        // The handlers are attached before load, so that a quick answer is not missed.
        AttachRewarded(*ad, id);
        ad->load();
        SendAdEvent(Action::Request, AdType::RewardedVideo, id);
        out.push_back(ad);
    }
    return out;
}

// ---- showing ----

bool FBAd::ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx) {
    // Worked out before the checks because both outcomes report it. It is empty when the index is
    // outside the table.
    const std::string id = GetPlacementId(task->Placement, idIdx);
    if (idIdx >= 0 && idIdx < static_cast<int>(interstitialAds.size()) && interstitialAds[idIdx]->isLoaded()) {
        const auto& ad = interstitialAds[static_cast<size_t>(idIdx)];
        // The binding comes before show, since the opening counts only for an ad that is already
        // being served.
        Serve(ad.get(), task);
        ad->show();
        // Sent as soon as the show is requested, without waiting for the opening. A show that
        // fails afterwards sends FailedShow as well.
        SendAdEvent(Action::Show, AdType::Interstitial, id);
        Logger::Log("ShowInterstitial-done:" + std::string(ToString(Advertiser())) + "_" + std::to_string(idIdx));
        return true;
    }
    LoadInterstitial();
    SendAdEvent(Action::FailedShow, AdType::Interstitial, id);
    task->ReqNextAd();
    return false;
}

bool FBAd::ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx) {
    const std::string id = GetPlacementId(task->Placement, idIdx);
    RewardArray* ads = Find(rewards, task->Placement);
    // A placement without a row or an index outside it has nothing to reload and goes directly to
    // the failure steps below.
    if (ads && idIdx >= 0 && idIdx < static_cast<int>(ads->size())) {
        const auto& ad = (*ads)[static_cast<size_t>(idIdx)];
        if (ad->isLoaded()) {
            Serve(ad.get(), task);
            ad->show();
            SendAdEvent(Action::Show, AdType::RewardedVideo, id);
            Logger::Log("ShowRewardedVideo-done:" + std::string(ToString(Advertiser())) + "_" + std::to_string(idIdx));
            return true;
        }
        // Only the slot that was asked for is reloaded, unlike the interstitials, where all empty
        // slots are.
        ad->load();
        SendAdEvent(Action::Request, AdType::RewardedVideo, id);
    }
    SendAdEvent(Action::FailedShow, AdType::RewardedVideo, id);
    task->ReqNextAd();
    return false;
}

// One loaded slot is enough, even though a show tries a single index: with only slot 1 loaded this
// is true, but a show of index 0 fails.
bool FBAd::IsRewardedVideoReady(AdPlacement placement) const {
    const RewardArray* ads = Find(rewards, placement);
    return ads && std::any_of(ads->begin(), ads->end(), [](const auto& ad) { return ad->isLoaded(); });
}

bool FBAd::ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx) {
    // The previous view is destroyed before a new one is made, so at most one banner view is held
    // at a time.
    HideBanner();
    // Has to precede the clamp, which needs at least one id for a valid range.
    if (id_banners.empty()) {
        SendAdEvent(Action::FailedShow, AdType::Banner, "");
        task->ReqNextAd();
        return false;
    }
    const int k = std::clamp(idIdx, 0, static_cast<int>(id_banners.size()) - 1);
    // Growing to k + 1 leaves the slots before k null: a first request for index 1 gives an empty
    // slot 0 and a view in slot 1. Code that walks the banners must therefore test each slot.
    if (static_cast<int>(banners.size()) < k + 1) banners.resize(static_cast<size_t>(k) + 1);
    auto view = sdk().createBanner(id_banners[static_cast<size_t>(k)], plat::BannerAdSize::Standard);
    Register(*view);
    banners[static_cast<size_t>(k)] = view;
    AttachBanner(*view, view->unitId(), k);
    // Servings are keyed by address, and a new view may get the address of a destroyed one. Serve
    // replaces the whole entry, so no old task or flag carries over, and it does so before the
    // load can answer.
    Serve(view.get(), task);
    view->loadAd();
    return true;
}

void FBAd::HideBanner() {
    for (auto& view : banners)
        if (view) {
            // Destroying the view and then emptying its slot keeps a second call from touching it
            // again, while the slot keeps its index.
            view->destroy();
            view.reset();
        }
}

void FBAd::OnDestroy() {
    // Takes care of the banner views; the full-screen ads are destroyed one by one below.
    HideBanner();
    for (auto& ad : interstitialAds) ad->destroy();
    for (auto& [placement, ads] : rewards)
        for (auto& ad : ads) ad->destroy();
    Logger::Log("FBAd was destroyed!");
}

// ---- SDK callbacks ----

void FBAd::AttachInterstitial(plat::FullScreenAd& adRef, const std::string& id) {
    // A plain pointer, because the handlers are stored in the ad itself and a shared one would
    // keep it alive for good.
    plat::FullScreenAd* ad = &adRef;
    ad->events.onLoaded = Guarded([this, id] {
        Logger::Log("Interstitial ad loaded.");
        SendAdEvent(Action::Loaded, AdType::Interstitial, id);
    });
    ad->events.onFailedToLoad = Guarded(
        [](const std::string& error) { Logger::Log("Interstitial ad failed to load with error: " + error); });
    ad->events.onOpening = Guarded([this, ad] {
        // Without this mark Closed would return null, and the task would never hear that the show
        // had ended.
        Opened(ad);
        Logger::Log("Interstitial ad logged impression.");
    });
    ad->events.onClicked = Guarded([this, id] {
        Logger::Log("Interstitial ad clicked.");
        SendAdEvent(Action::Clicked, AdType::Interstitial, id);
    });
    ad->events.onFailedToShow = Guarded([this, ad, id](const std::string&) {
        // Passes the task on if the ad never opened; the empty slots are reloaded in any case.
        OnShowFailed(AdType::Interstitial, *ad, id);
        LoadInterstitial();
    });
    ad->events.onClosed = Guarded([this, ad] {
        Logger::Log("Interstitial ad closed.");
        // An uncounted close leaves the task alone, but the reload below still runs.
        if (std::shared_ptr<AdTask> task = Closed(ad)) task->OnAdCompletedSuccess(Advertiser());
        LoadInterstitial();
    });
}

void FBAd::AttachRewarded(plat::FullScreenAd& adRef, const std::string& id) {
    plat::FullScreenAd* ad = &adRef;
    ad->events.onLoaded = Guarded([this, id] {
        Logger::Log("RewardedVideo ad loaded.");
        SendAdEvent(Action::Loaded, AdType::RewardedVideo, id);
    });
    ad->events.onFailedToLoad = Guarded(
        [](const std::string& error) { Logger::Log("RewardedVideo ad failed to load with error: " + error); });
    ad->events.onOpening = Guarded([this, ad] {
        Opened(ad);
        Logger::Log("RewardedVideo ad logged impression.");
    });
    ad->events.onClicked = Guarded([this, id] {
        Logger::Log("RewardedVideo ad clicked.");
        SendAdEvent(Action::Clicked, AdType::RewardedVideo, id);
    });
    ad->events.onFailedToShow = Guarded([this, ad, id](const std::string&) {
        OnShowFailed(AdType::RewardedVideo, *ad, id);
        // Reloads this one ad; the placement's other slot is not touched.
        ad->load();
    });
    // The video playing to its end and the network confirming the reward both mean rewarded; the
    // first of them (or of the close) decides.
    ad->events.onCompleted = Guarded([this, ad] {
        // Rewarded marks the show, so if onEarnedReward follows it gets null and the task is not
        // told true twice.
        if (std::shared_ptr<AdTask> task = Rewarded(ad)) task->OnAdCompletedSuccess(true, Advertiser());
        Logger::Log("RewardedVideo ad complete.");
    });
    ad->events.onEarnedReward = Guarded([this, ad, id](const std::string&, double) {
        if (std::shared_ptr<AdTask> task = Rewarded(ad)) task->OnAdCompletedSuccess(true, Advertiser());
        // Sent for each confirmation from the network, even when onCompleted has already claimed
        // the reward.
        SendAdEvent(Action::RewardReceived, AdType::RewardedVideo, id);
        Logger::Log("RewardedVideo ad Succeed.");
    });
    ad->events.onClosed = Guarded([this, ad, id] {
        // A close reports false even after a reward. The task is answered before the same ad is
        // loaded for its next use.
        if (std::shared_ptr<AdTask> task = Closed(ad)) task->OnAdCompletedSuccess(false, Advertiser());
        Logger::Log("RewardedVideo ad closed.");
        ad->load();
        SendAdEvent(Action::Request, AdType::RewardedVideo, id);
    });
}

void FBAd::OnShowFailed(AdType type, const plat::FullScreenAd& ad, const std::string& id) {
    // Taken and then not put on screen: on to the next network, as if nothing had been loaded.
    std::shared_ptr<AdTask> task = ShowFailed(&ad);
    // Null once the ad has opened or its failure has been handled, so the task moves on at most
    // once per show.
    if (!task) return;
    SendAdEvent(Action::FailedShow, type, id);
    task->ReqNextAd();
}

void FBAd::AttachBanner(plat::BannerAdView& viewRef, const std::string& id, int slot) {
    plat::BannerAdView* view = &viewRef;
    view->events.onLoaded = Guarded([this, view, id, slot] {
        Logger::Log("FacebookBannerAd view loaded.");
        view->show();
        // Lets a failure after this load count as new; without it, BannerFailed would stay silent
        // after the first failure.
        BannerLoaded(view);
        if (std::shared_ptr<AdTask> task = ServedTask(view)) task->OnAdCompletedSuccess(Advertiser());
        SendAdEvent(Action::Loaded, AdType::Banner, id);
        SendAdEvent(Action::Show, AdType::Banner, id);
        Logger::Log("ShowBanner-done:" + std::string(ToString(Advertiser())) + "_" + std::to_string(slot));
    });
    view->events.onFailedToLoad = Guarded([this, view, id](const std::string& error) {
        Logger::Log("Ad view failed to load with error: " + error);
        // Only the first failure since the last load moves the task on, while the FailedShow event
        // below goes out for each one.
        if (std::shared_ptr<AdTask> task = BannerFailed(view)) task->ReqNextAd();
        SendAdEvent(Action::FailedShow, AdType::Banner, id);
    });
    view->events.onOpening = Guarded([this, id] {
        // A click is only recorded here; the task already had its success when the view loaded.
        Logger::Log("Ad view clicked.");
        SendAdEvent(Action::Clicked, AdType::Banner, id);
    });
}

std::vector<std::string> FBAd::LoadedAds() const { return LoadedOf(banners, interstitialAds, rewards); }

} // namespace pipette
