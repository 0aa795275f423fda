#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ads/mediator/AdPlacement.h"
#include "ads/mediator/AdType.h"
#include "ads/mediator/Advertiser.h"
#include "platform/runtime/Routine.h"
#include "platform/sdk/AnalyticsTypes.h"

namespace pipette {

class AdTask;

// What the mediator and its tasks may ask of one ad network. Adapters are plain objects owned
// by the mediator; their routines run on the mediator's object, all on the main thread.
//
// Every Show keeps one promise: it first remembers the task as the adapter's current task of
// that type (a later Show of the type replaces it); when it cannot show now it reports the
// failed show, reloads where the adapter does, passes the task on exactly once and answers
// false; otherwise it starts the show and answers true, and the network's later events report
// to the current task of the type.
class AdBase {
public:
    virtual ~AdBase() = default;
    AdBase(const AdBase&) = delete;
    AdBase& operator=(const AdBase&) = delete;

    virtual pipette::Advertiser Advertiser() const = 0;
    virtual void InitSdkParams() = 0; // fills the id tables; once, before Init
    virtual plat::Routine Init() = 0; // starts the SDK and preloads, across frames

    // The base cannot serve anything: it passes the task on.
    virtual bool ShowBanner(const std::shared_ptr<AdTask>& task, int idIdx);
    virtual void HideBanner() {}
    virtual bool ShowInterstitial(const std::shared_ptr<AdTask>& task, int idIdx);
    virtual bool ShowRewardedVideo(const std::shared_ptr<AdTask>& task, int idIdx);
    virtual bool IsRewardedVideoReady(AdPlacement placement) const;
    virtual void OnDestroy() {}

    // The SDK name that this network's analytics ad events carry.
    const std::string& Name() const { return m_name; }

protected:
    explicit AdBase(std::string name) : m_name(std::move(name)) {}

    // An analytics ad event of this network (action, ad type, Name, placement id).
    void SendAdEvent(plat::AnalyticsAdAction action, AdType type, const std::string& placementId) const;
    void SendAdEvent(plat::AnalyticsAdAction action, AdType type, const std::string& placementId,
                     int64_t durationMs) const;

private:
    std::string m_name;
};

} // namespace pipette
