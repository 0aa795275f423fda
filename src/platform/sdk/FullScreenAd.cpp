/*
 * Takes an ad from Idle through Loading, Loaded and Showing back to Idle. The public calls draw
 * their outcome from the profile's ranges and chances at once, then queue delayed events with the
 * SDK's raise; the queued lambdas make the later state changes and call the game's handlers. A
 * show is closed by timers or, where there is an overlay, by the callbacks handed to it.
 */
#include "platform/sdk/FullScreenAd.h"

#include "platform/base/Log.h"
#include "platform/sdk/AdNetworkSdk.h"

namespace plat {

namespace {
constexpr double kOpenDelay = 0.05;
} // namespace

std::shared_ptr<FullScreenAd> FullScreenAd::self() {
    // shared_from_this yields the base type, and throws unless a shared_ptr already owns the ad.
    return std::static_pointer_cast<FullScreenAd>(shared_from_this());
}

void FullScreenAd::load() {
    if (isDestroyed() || m_state != State::Idle) return; // loading, loaded or on screen: nothing to do
    m_state = State::Loading;
    AdNetworkSdk& s = sdk();
    const AdNetworkProfile& p = s.profile();
    const double latency = s.uniform(p.loadMin, p.loadMax);
    if (s.chance(p.callbackNever)) {
        // The answer is lost on the way; the SDK itself is ready for another load.
        s.raise(self(), latency, "loadLost", [this] { m_state = State::Idle; });
        return;
    }
    const bool filled = s.chance(m_rewarded ? p.fillRewarded : p.fillInterstitial);
    const int times = s.chance(p.callbackTwice) ? 2 : 1;
    for (int i = 0; i < times; ++i) {
        if (filled)
            s.raise(self(), latency, "loaded", [this] {
                // Under callbackTwice this runs twice. If the first onLoaded already showed the
                // ad, the second finds Showing and leaves it, though onLoaded is called again.
                if (m_state == State::Loading) m_state = State::Loaded;
                if (events.onLoaded) events.onLoaded();
            });
        else
            s.raise(self(), latency, "failedToLoad", [this] {
                if (m_state == State::Loading) m_state = State::Idle;
                if (events.onFailedToLoad) events.onFailedToLoad("No fill");
            });
    }
}

void FullScreenAd::show() {
    if (isDestroyed() || m_state != State::Loaded) {
        Log::warning("[ads sdk] show of " + unitId() + " before it loaded; ignored");
        return;
    }
    m_state = State::Showing;
    // This number goes with every event of the show, so they can be told from those of another
    // show.
    const int show = startShow();
    AdNetworkSdk& s = sdk();
    const AdNetworkProfile& p = s.profile();
    if (s.chance(p.showFailRate)) {
        s.raise(self(), kOpenDelay, "failedToShow", [this] {
            // A failed show uses up the load as well: the ad must be loaded again.
            m_state = State::Idle;
            if (events.onFailedToShow) events.onFailedToShow("The ad could not be shown");
        }, false, show);
        return;
    }
    const double seconds = s.uniform(p.showMin, p.showMax);
    // Decided once and captured, so the opening event and the code below agree on who closes the
    // ad, even if the overlay changes in between.
    const bool onScreen = s.overlay() != nullptr;
    s.raise(self(), kOpenDelay, "opening", [this, onScreen, seconds, show] {
        if (onScreen) putOnScreen(seconds, show);
        if (events.onOpening) events.onOpening();
    }, false, show);
    const double end = kOpenDelay + seconds;
    // Halfway through the show: with 10 seconds, end is 10.05 and the click comes at 5.05.
    if (s.chance(p.clickRate))
        s.raise(self(), (kOpenDelay + end) / 2, "clicked", [this] {
            if (events.onClicked) events.onClicked();
        }, false, show);
    if (onScreen) return; // the close and the reward come from the test ad on screen
    if (s.chance(p.callbackNever)) {
        // No handler runs, but the state must still return to Idle, or the ad could never be
        // loaded again.
        s.raise(self(), end, "closeLost", [this] { m_state = State::Idle; }, false, show);
        return;
    }
    if (m_rewarded && s.chance(p.watchRate)) {
        // Without the fault the reward has the same delay as the close, so it is raised first.
        raiseReward(s.chance(p.rewardAfterClose) ? end + s.uniform(0.02, 0.3) : end, show);
    }
    raiseClose(end, show);
    if (s.chance(p.callbackTwice)) raiseClose(end + 0.02, show);
}

void FullScreenAd::putOnScreen(double seconds, int show) {
    AdNetworkSdk::OverlayEnd end;
    end.reward = [this, show](double delay, bool) { raiseReward(delay, show); };
    end.close = [this, show](double delay, bool) { raiseClose(delay, show); };
    end.lost = [this, show] {
        sdk().raise(self(), 0.0, "closeLost", [this] { m_state = State::Idle; }, false, show);
    };
    sdk().putOnOverlay(m_rewarded, seconds, std::move(end));
}

void FullScreenAd::raiseReward(double delay, int show) {
    AdNetworkSdk& s = sdk();
    s.raise(self(), delay, "completed", [this] {
        if (events.onCompleted) events.onCompleted();
    }, false, show);
    s.raise(self(), delay, "earnedReward", [this] {
        if (events.onEarnedReward) events.onEarnedReward("coins", 1.0);
    }, false, show);
}

void FullScreenAd::raiseClose(double delay, int show) {
    sdk().raise(self(), delay, "closed", [this] {
        // If onClosed started a new load, a repeated close finds Loading and must not reset it to
        // Idle.
        if (m_state == State::Showing) m_state = State::Idle;
        if (events.onClosed) events.onClosed();
    }, false, show);
}

void FullScreenAd::destroy() {
    if (isDestroyed()) return;
    markDestroyed();
    AdNetworkSdk& s = sdk();
    // The ad is already marked destroyed, so this event alone passes true as raise's fifth
    // argument.
    if (s.chance(s.profile().callbackAfterDestroy))
        s.raise(self(), kOpenDelay, "closed", [this] {
            if (events.onClosed) events.onClosed();
        }, true, showCount());
}

} // namespace plat
