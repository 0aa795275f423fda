#include "ads/inspector/AdsInspector.h"

#include <nlohmann/json.hpp>

#include "ads/adapters/AdBase.h"
#include "ads/config/AdsRemoteConfig.h"
#include "ads/mediator/AdNames.h"
#include "ads/mediator/Ads.h"
#include "analytics/wrapper/GAWrapper.h"
#include "core/play/GamePlay.h"
#include "platform/runtime/Engine.h"

namespace pipette {

namespace {

nlohmann::json orderOf(const Ads::AdList* list, AdPlacement placement) {
    nlohmann::json order = nlohmann::json::array();
    if (list)
        for (const AdShow& e : *list) order.push_back(e.ToString());
    return {{"source", AdsRemoteConfig::GetOrderSource(placement)}, {"order", std::move(order)}};
}

} // namespace

std::shared_ptr<AdTaskRecord> AdsInspector::TaskStarted(AdType type, AdPlacement placement) {
    auto record = std::make_shared<AdTaskRecord>(m_nextId++, type, placement);
    if (m_tasks.size() == Capacity) m_tasks.pop_front();
    m_tasks.push_back(record);
    return record;
}

nlohmann::json AdsInspector::Placements() const {
    nlohmann::json out = nlohmann::json::object();
    out[ToString(AdPlacement::Banner)] = orderOf(&m_ads.BannerAds(), AdPlacement::Banner);
    out[ToString(AdPlacement::Interstitial)] = orderOf(&m_ads.InterstitialAds(), AdPlacement::Interstitial);
    for (AdPlacement placement : m_ads.rewardedVideoPlacements)
        out[ToString(placement)] = orderOf(m_ads.RewardedVideoAds(placement).get(), placement);
    return out;
}

// The same tests as Ads::CanPlayInterstitial, each named, so the answer says which of them holds
// the next interstitial back; the mediator's own check stays the one the game acts on.
nlohmann::json AdsInspector::Pacing() const {
    const int level = GamePlay::Instance ? GamePlay::Instance->CurrentLevel : 0;
    const int64_t lastMs = m_ads.LastInterstitialTime().toEpochMillis();
    const double since =
        static_cast<double>(plat::Engine::current().time().now().toEpochMillis() - lastMs) / 1000.0;
    const bool byLevels = GAWrapper::InterstitialRuler() != 0;
    const int32_t levelsSince =
        static_cast<int32_t>(static_cast<uint32_t>(level) - static_cast<uint32_t>(m_ads.LastInterstitialLevel()));

    nlohmann::json blockedBy = nlohmann::json::array();
    if (!GAWrapper::ShowAd()) blockedBy.push_back("showAd");
    if (level == m_ads.LastRewardVideoLevel) blockedBy.push_back("rewardedVideoThisLevel");
    if (level < GAWrapper::InterstitialStartLevel()) blockedBy.push_back("startLevel");
    if (byLevels && levelsSince < GAWrapper::InterstitialLevel()) blockedBy.push_back("levelGap");
    if (!byLevels && !(since > GAWrapper::InterstitialInterval())) blockedBy.push_back("interval");

    return {{"level", level},
            {"lastInterstitialLevel", m_ads.LastInterstitialLevel()},
            {"lastInterstitialEpochMs", lastMs},
            {"secondsSinceLast", since},
            {"played", m_ads.PlayedInterstitials()},
            {"lastRewardVideoLevel", m_ads.LastRewardVideoLevel},
            {"showAd", GAWrapper::ShowAd()},
            {"startLevel", GAWrapper::InterstitialStartLevel()},
            {"pacedBy", byLevels ? "levels" : "time"},
            {"levelGap", GAWrapper::InterstitialLevel()},
            {"interval", GAWrapper::InterstitialInterval()},
            {"canPlay", blockedBy.empty()},
            {"blockedBy", std::move(blockedBy)}};
}

nlohmann::json AdsInspector::Networks() const {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& ad : m_ads.Adapters())
        out.push_back({{"network", ToString(ad->Advertiser())}, {"sdk", ad->Name()}, {"loaded", ad->LoadedAds()}});
    return out;
}

nlohmann::json AdsInspector::Dump() const {
    nlohmann::json tasks = nlohmann::json::array();
    for (const auto& t : m_tasks) tasks.push_back(t->ToJson());
    return {{"placements", Placements()}, {"tasks", std::move(tasks)}, {"pacing", Pacing()}, {"networks", Networks()}};
}

} // namespace pipette
