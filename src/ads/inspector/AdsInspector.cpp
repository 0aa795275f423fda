/*
 * Collects the ad system's state as JSON and keeps the ring of recent request records. The order
 * lists, pacing numbers and loaded ads are read from the mediator, the remote config and the
 * analytics settings at each call, while the records are filled in by the tasks that hold them.
 * Dump joins the four parts, and the developer page calls the parts it needs one by one.
 */
#include "ads/inspector/AdsInspector.h"

#include <optional>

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

// A null list gives an empty "order" array, so the placement still appears with its source.
nlohmann::json orderOf(const Ads::AdList* list, AdPlacement placement) {
    nlohmann::json order = nlohmann::json::array();
    if (list)
        for (const AdShow& e : *list) order.push_back(e.ToString());
    return {{"source", AdsRemoteConfig::GetOrderSource(placement)}, {"order", std::move(order)}};
}

} // namespace

std::shared_ptr<AdTaskRecord> AdsInspector::TaskStarted(AdType type, AdPlacement placement) {
    auto record = std::make_shared<AdTaskRecord>(m_nextId++, type, placement);
    // The oldest record leaves before the new one enters: with a capacity of 32, request 33 pushes
    // out request 1. Ownership is shared, so a task still running can go on writing to a record
    // that has left the ring.
    if (m_tasks.size() == Capacity) m_tasks.pop_front();
    m_tasks.push_back(record);
    return record;
}

nlohmann::json AdsInspector::Placements() const {
    nlohmann::json out = nlohmann::json::object();
    out[ToString(AdPlacement::Banner)] = orderOf(&m_ads.BannerAds(), AdPlacement::Banner);
    out[ToString(AdPlacement::Interstitial)] = orderOf(&m_ads.InterstitialAds(), AdPlacement::Interstitial);
    // A smart pointer returned as a temporary lives until the end of the full expression, so the
    // raw pointer stays good while orderOf reads the list.
    for (AdPlacement placement : m_ads.rewardedVideoPlacements)
        out[ToString(placement)] = orderOf(m_ads.RewardedVideoAds(placement).get(), placement);
    return out;
}

// What blocks the next interstitial is the mediator's own answer, so the two never disagree;
// the numbers beside it are what that answer was read from.
nlohmann::json AdsInspector::Pacing() const {
    // Level 0 stands in while no GamePlay instance exists.
    const int level = GamePlay::Instance ? GamePlay::Instance->CurrentLevel : 0;
    const int64_t lastMs = m_ads.LastInterstitialTime().toEpochMillis();
    // Dividing by 1000.0 keeps the fraction: 1500 ms becomes 1.5 s.
    const double since =
        static_cast<double>(plat::Engine::current().time().now().toEpochMillis() - lastMs) / 1000.0;
    const std::optional<InterstitialBlock> blocker = m_ads.InterstitialBlocker();
    // "blockedBy" is JSON null exactly when "canPlay" is true, so a reader must check "canPlay"
    // before taking it as a string.
    return {{"level", level},
            {"lastInterstitialLevel", m_ads.LastInterstitialLevel()},
            {"lastInterstitialEpochMs", lastMs},
            {"secondsSinceLast", since},
            {"played", m_ads.PlayedInterstitials()},
            {"lastRewardVideoLevel", m_ads.LastRewardVideoLevel},
            {"showAd", GAWrapper::ShowAd()},
            {"startLevel", GAWrapper::InterstitialStartLevel()},
            {"pacedBy", GAWrapper::InterstitialRuler() != 0 ? "levels" : "time"},
            {"levelGap", GAWrapper::InterstitialLevel()},
            {"interval", GAWrapper::InterstitialInterval()},
            {"canPlay", !blocker},
            {"blockedBy", blocker ? nlohmann::json(ToString(*blocker)) : nlohmann::json()}};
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
