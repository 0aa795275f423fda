#pragma once
#include <functional>
#include <string>

#include "platform/sdk/AdNetworkSdk.h"
#include "platform/sdk/NetworkAd.h"

namespace plat {

// A banner view of a simulated ads SDK, at the bottom of the screen. A load answers
// loaded or failedToLoad after the profile's latency; a shown banner reloads itself every
// refreshSeconds and answers again each time. The handlers run on the main thread.
// Sizes: the anchored adaptive banner is the screen's full width and 60 points high, the
// standard banner 320 x 50 points; in pixels both scale by the display scale. Where the game
// session put up a TestAdOverlay, a shown banner is drawn there, at the bottom of the screen.
class BannerAdView : public NetworkAd {
public:
    struct Handlers {
        std::function<void()> onLoaded;
        std::function<void(const std::string& message)> onFailedToLoad;
        std::function<void()> onOpening; // the player tapped the banner
        std::function<void()> onClosed;  // the player came back from it
    };
    Handlers events;

    void loadAd();
    void show();
    void hide();
    void destroy();
    bool isLoaded() const { return m_loaded; }
    bool isVisible() const { return m_visible; }
    float heightInPixels() const;
    float widthInPixels() const;

private:
    friend class AdNetworkSdk;
    BannerAdView(AdNetworkSdk& sdk, std::string unitId, BannerAdSize size)
        : NetworkAd(sdk, std::move(unitId)), m_size(size) {}
    std::shared_ptr<BannerAdView> self();
    void answer(int generation, double delay);

    BannerAdSize m_size;
    int m_generation = 0; // a new load makes earlier answers and refreshes stale
    bool m_loaded = false;
    bool m_visible = false;
};

} // namespace plat
