/*
 * Ties what an ad network reports to the request it belongs to. A map keyed by the ad object's
 * address holds one Serving per object. Serve starts a fresh one before a show or a banner load;
 * SDK handlers then go through the small gate methods here, which move its flags and hand back the
 * task, or null when there is nothing to report. The rest supplies default answers, id lookup and
 * analytics events.
 */
#include "ads/adapters/AdBase.h"

#include "ads/mediator/AdNames.h"
#include "ads/task/AdTask.h"
#include "analytics/wrapper/GAWrapper.h"
#include "platform/base/GlobalRandom.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/BannerAdView.h"
#include "platform/sdk/FullScreenAd.h"

namespace pipette {

float AdBase::RandomInitWait() { return plat::GlobalRandom::range(1.0f, 2.5f); }

// The task moves on before false is returned, so the caller must not pass it on again.
bool AdBase::ShowBanner(const std::shared_ptr<AdTask>& task, int) {
    task->ReqNextAd();
    return false;
}

bool AdBase::ShowInterstitial(const std::shared_ptr<AdTask>& task, int) {
    task->ReqNextAd();
    return false;
}

bool AdBase::ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int) {
    task->ReqNextAd();
    return false;
}

bool AdBase::IsRewardedVideoReady(AdPlacement) const { return false; }

// Banner and Interstitial pick their own table; other placements are looked up in the rewarded
// rows. With two ids per row, Gift and idx 1 give Gift's second id, while idx 2, idx -1 or a
// placement without a row gives an empty string.
std::string AdBase::PlacementId(const IdTable& banners, const IdTable& interstitials,
                                const ByPlacement<IdTable>& rewarded, AdPlacement placement, int idx) {
    const IdTable* table = placement == AdPlacement::Banner         ? &banners
                           : placement == AdPlacement::Interstitial ? &interstitials
                                                                    : Find(rewarded, placement);
    if (!table || idx < 0 || idx >= static_cast<int>(table->size())) return {};
    return (*table)[static_cast<size_t>(idx)];
}

AdBase::Serving* AdBase::ServingOf(const void* ad) {
    auto it = m_serving.find(ad);
    return it == m_serving.end() ? nullptr : &it->second;
}

void AdBase::Opened(const void* ad) {
    if (Serving* s = ServingOf(ad)) s->opened = true;
}

// Needs an opening first. The close is not checked, so a reward that arrives after it still gets
// the task, once.
std::shared_ptr<AdTask> AdBase::Rewarded(const void* ad) {
    Serving* s = ServingOf(ad);
    if (!s || !s->opened || s->rewarded) return nullptr;
    s->rewarded = true;
    return s->task;
}

std::shared_ptr<AdTask> AdBase::Closed(const void* ad) {
    Serving* s = ServingOf(ad);
    if (!s || !s->opened || s->closed) return nullptr;
    s->closed = true;
    return s->task;
}

// Marks the show closed, so a repeated failure gets null, and so does a close that follows a late
// opening.
std::shared_ptr<AdTask> AdBase::ShowFailed(const void* ad) {
    Serving* s = ServingOf(ad);
    if (!s || s->opened || s->closed) return nullptr;
    s->closed = true;
    return s->task;
}

// For a banner view, closed means that a failure has been passed on since the last load.
void AdBase::BannerLoaded(const void* view) {
    if (Serving* s = ServingOf(view)) s->closed = false; // loaded again: a later failure is news
}

std::shared_ptr<AdTask> AdBase::BannerFailed(const void* view) {
    Serving* s = ServingOf(view);
    if (!s || s->closed) return nullptr; // a second failure in a row is the same answer again
    s->closed = true;
    return s->task;
}

std::shared_ptr<AdTask> AdBase::ServedTask(const void* ad) {
    Serving* s = ServingOf(ad);
    return s ? s->task : nullptr;
}

void AdBase::SendAdEvent(plat::AnalyticsAdAction action, AdType type, const std::string& placementId) const {
    plat::Engine::current().service<plat::AnalyticsService>().addAdEvent(action, GAWrapper::GetGAADType(type), m_name,
                                                                          placementId);
}

void AdBase::SendAdEvent(plat::AnalyticsAdAction action, AdType type, const std::string& placementId,
                         int64_t durationMs) const {
    plat::Engine::current().service<plat::AnalyticsService>().addAdEvent(action, GAWrapper::GetGAADType(type), m_name,
                                                                          placementId, durationMs);
}

std::vector<std::string> AdBase::LoadedOf(const std::vector<std::shared_ptr<plat::BannerAdView>>& banners,
                                          const std::vector<std::shared_ptr<plat::FullScreenAd>>& interstitials,
                                          const ByPlacement<std::vector<std::shared_ptr<plat::FullScreenAd>>>& rewards) {
    std::vector<std::string> out;
    // Banner slots may be empty (a network that skips a banner id keeps its index).
    for (size_t i = 0; i < banners.size(); ++i)
        if (banners[i] && banners[i]->isLoaded()) out.push_back("banner_" + std::to_string(i));
    // Null slots and ads not yet loaded are skipped without renumbering: with only slot 1 loaded,
    // the list holds interstitial_1.
    for (size_t i = 0; i < interstitials.size(); ++i)
        if (interstitials[i] && interstitials[i]->isLoaded()) out.push_back("interstitial_" + std::to_string(i));
    for (const auto& [placement, ads] : rewards)
        for (size_t i = 0; i < ads.size(); ++i)
            if (ads[i] && ads[i]->isLoaded()) out.push_back(std::string(ToString(placement)) + "_" + std::to_string(i));
    return out;
}

} // namespace pipette
