#include "ads/adapters/AdBase.h"

#include "ads/task/AdTask.h"
#include "analytics/wrapper/GAWrapper.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/AnalyticsService.h"

namespace pipette {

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

void AdBase::SendAdEvent(plat::AnalyticsAdAction action, AdType type, const std::string& placementId) const {
    plat::Engine::current().service<plat::AnalyticsService>().addAdEvent(action, GAWrapper::GetGAADType(type), m_name,
                                                                          placementId);
}

void AdBase::SendAdEvent(plat::AnalyticsAdAction action, AdType type, const std::string& placementId,
                         int64_t durationMs) const {
    plat::Engine::current().service<plat::AnalyticsService>().addAdEvent(action, GAWrapper::GetGAADType(type), m_name,
                                                                          placementId, durationMs);
}

} // namespace pipette
