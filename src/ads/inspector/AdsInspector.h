#pragma once
#include <cstdint>
#include <deque>
#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "ads/inspector/AdTaskRecord.h"

namespace pipette {

class Ads;

// The facts a developer asks for when an ad does not show: each placement's order list and
// whether a remote or a built-in document gave it, the last requests with every network tried,
// the interstitial pacing and what holds the next one back, and the ads each network holds
// ready. The mediator owns it and tells it of each request; everything else it reads from the
// mediator when asked, so it is never stale. Dump() is the "ads" section of a state dump.
class AdsInspector {
public:
    // The requests kept: enough to see a whole level's worth, few enough to read at a glance.
    static constexpr size_t Capacity = 32;

    explicit AdsInspector(const Ads& ads) : m_ads(ads) {}

    // A new request's record, kept in the ring (the oldest falls out when it is full).
    std::shared_ptr<AdTaskRecord> TaskStarted(AdType type, AdPlacement placement);
    const std::deque<std::shared_ptr<AdTaskRecord>>& Tasks() const { return m_tasks; }

    nlohmann::json Placements() const;
    nlohmann::json Pacing() const;
    nlohmann::json Networks() const;
    nlohmann::json Dump() const; // {"placements", "tasks", "pacing", "networks"}

private:
    const Ads& m_ads;
    std::deque<std::shared_ptr<AdTaskRecord>> m_tasks; // oldest first
    int32_t m_nextId = 1;
};

} // namespace pipette
