/*
 * Plays out a banner's life with random draws from the network profile. loadAd starts a new
 * generation, and answer schedules its outcome, perhaps a tap, and the next refresh, which calls
 * answer again. Load events carry their generation and do nothing once a newer load has begun.
 * Showing and hiding do not depend on loading.
 */
#include "platform/sdk/BannerAdView.h"

#include "platform/sdk/TestAdOverlay.h"

namespace plat {

std::shared_ptr<BannerAdView> BannerAdView::self() {
    return std::static_pointer_cast<BannerAdView>(shared_from_this());
}

float BannerAdView::heightInPixels() const { return sdk().bannerPixels(m_size).y; }

float BannerAdView::widthInPixels() const { return sdk().bannerPixels(m_size).x; }

void BannerAdView::loadAd() {
    if (isDestroyed()) return;
    const AdNetworkProfile& p = sdk().profile();
    answer(++m_generation, sdk().uniform(p.loadMin, p.loadMax));
}

void BannerAdView::answer(int generation, double delay) {
    AdNetworkSdk& s = sdk();
    const AdNetworkProfile& p = s.profile();
    // Leaves before the refresh below is scheduled, so a lost answer also ends the refresh cycle
    // until loadAd is called again.
    if (s.chance(p.callbackNever)) return; // this answer is lost on the way
    // Drawn once, outside the loop, so a doubled answer repeats the same outcome.
    const bool filled = s.chance(p.fillBanner);
    const int times = s.chance(p.callbackTwice) ? 2 : 1;
    for (int i = 0; i < times; ++i) {
        if (filled)
            s.raise(self(), delay, "loaded", [this, generation] {
                if (generation != m_generation) return;
                m_loaded = true;
                if (events.onLoaded) events.onLoaded();
            });
        else
            s.raise(self(), delay, "failedToLoad", [this, generation] {
                if (generation != m_generation) return;
                m_loaded = false;
                if (events.onFailedToLoad) events.onFailedToLoad("No fill");
            });
    }
    if (filled && s.chance(p.clickRate)) {
        s.raise(self(), delay + 1.0, "opening", [this] {
            if (m_visible && events.onOpening) events.onOpening();
        });
        s.raise(self(), delay + 2.0, "closed", [this] {
            if (m_visible && events.onClosed) events.onClosed();
        });
    }
    // With a delay of 0.5 and refreshSeconds of 30 the refresh falls due at 30.5; answer then runs
    // with delay 0, so the next is due at 60.5.
    if (p.refreshSeconds > 0.0)
        s.raise(self(), delay + p.refreshSeconds, "refresh", [this, generation] {
            // Only a banner on screen refreshes; a hidden one waits for the game to load it again.
            if (generation == m_generation && m_visible) answer(generation, 0.0);
        });
}

void BannerAdView::show() {
    if (isDestroyed()) return;
    m_visible = true;
    if (TestAdOverlay* screen = sdk().overlay())
        screen->showBanner(sdk().networkName(), serial(), sdk().bannerPixels(m_size));
}

void BannerAdView::hide() {
    m_visible = false;
    if (TestAdOverlay* screen = sdk().overlay()) screen->hideBanner(sdk().networkName(), serial());
}

void BannerAdView::destroy() {
    if (isDestroyed()) return;
    // hide has no destroyed check, so it still clears the banner after this mark.
    markDestroyed();
    hide();
    AdNetworkSdk& s = sdk();
    // This late event skips the generation check and leaves m_loaded as it was.
    if (s.chance(s.profile().callbackAfterDestroy))
        s.raise(self(), 0.05, "loaded", [this] {
            if (events.onLoaded) events.onLoaded();
        }, true);
}

} // namespace plat
