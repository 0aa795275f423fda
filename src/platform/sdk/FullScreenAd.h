#pragma once
#include <functional>
#include <string>

#include "platform/sdk/NetworkAd.h"

namespace plat {

enum class BannerAdSize;

// An interstitial or a rewarded ad of a simulated ads SDK. Load it, wait for it to be loaded,
// show it once; then it must be loaded again. The handlers run on the main thread. The events
// are the networks' own under neutral names: opening is the moment the ad is on screen (the
// logged impression), clicked the player leaving the app through it, completed the video played
// to its end, earnedReward the network's confirmation of the reward.
//
// A show, from the call at t (d drawn from the profile's showSeconds):
//   t+0.05     opening (or, for a show that fails, failedToShow and nothing more)
//   t+0.05+d/2 clicked, when the player clicked
//   t+0.05+d   rewarded and watched to the end: completed and earnedReward, then closed (closed
//              first under the rewardAfterClose fault, the other two up to 0.3 s later);
//              otherwise closed
// The ad is loadable again as its close is delivered (or would have been, when the
// callbackNever fault swallowed it).
// Where the game session put up a TestAdOverlay, the ad comes up there with the opening; the
// close is raised when its close button is pressed and a rewarded video's completed and
// earnedReward when its countdown ran out (after the close under rewardAfterClose); the
// profile's viewer decides when that button is pressed when nobody else does.
class FullScreenAd : public NetworkAd {
public:
    struct Handlers {
        std::function<void()> onLoaded;
        std::function<void(const std::string& message)> onFailedToLoad;
        std::function<void()> onOpening;
        std::function<void(const std::string& message)> onFailedToShow;
        std::function<void()> onClicked;
        std::function<void()> onCompleted;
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
    friend class AdNetworkSdk;
    enum class State { Idle, Loading, Loaded, Showing };
    FullScreenAd(AdNetworkSdk& sdk, std::string unitId, bool rewarded)
        : NetworkAd(sdk, std::move(unitId)), m_rewarded(rewarded) {}
    std::shared_ptr<FullScreenAd> self();
    void raiseClose(double delay, int show);
    void raiseReward(double delay, int show);
    // The show on the test ad overlay (AdNetworkSdk::putOnOverlay), told as completed and
    // earnedReward for the reward and closed for the close.
    void putOnScreen(double seconds, int show);

    State m_state = State::Idle;
    bool m_rewarded;
};

} // namespace plat
