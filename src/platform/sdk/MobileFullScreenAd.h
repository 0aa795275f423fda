#pragma once
#include <functional>
#include <string>

#include "platform/sdk/MobileAd.h"

namespace plat {

enum class MobileBannerSize;

// An interstitial or a rewarded ad of the simulated mobile ads SDK. Load it, wait for it to be
// loaded, show it once; then it must be loaded again. The handlers run on the main thread.
//
// A show, from the call at t (d drawn from the profile's showSeconds):
//   t+0.05     opening (or, for a show that fails, failedToShow and nothing more)
//   t+0.05+d/2 leavingApplication, for an interstitial the player clicked
//   t+0.05+d   rewarded and watched to the end: earnedReward, then closed (closed first under
//              the rewardAfterClose fault, the reward up to 0.3 s later); otherwise closed
// The ad is loadable again as its close is delivered (or would have been, when the
// callbackNever fault swallowed it).
class MobileFullScreenAd : public MobileAd {
public:
    struct Handlers {
        std::function<void()> onLoaded;
        std::function<void(const std::string& message)> onFailedToLoad;
        std::function<void()> onOpening;
        std::function<void(const std::string& message)> onFailedToShow;
        std::function<void()> onLeavingApplication;
        std::function<void(const std::string& type, double amount)> onEarnedReward;
        std::function<void()> onClosed;
    };
    Handlers events;

    bool isRewarded() const { return m_rewarded; }
    void load();
    bool isLoaded() const { return m_state == State::Loaded; }
    bool isShowing() const { return m_state == State::Showing; }
    void show();
    void destroy();

private:
    friend class MobileAdsSdk;
    enum class State { Idle, Loading, Loaded, Showing };
    MobileFullScreenAd(MobileAdsSdk& sdk, std::string unitId, bool rewarded)
        : MobileAd(sdk, std::move(unitId)), m_rewarded(rewarded) {}
    std::shared_ptr<MobileFullScreenAd> self();
    void raiseClose(double delay);

    State m_state = State::Idle;
    bool m_rewarded;
};

} // namespace plat
