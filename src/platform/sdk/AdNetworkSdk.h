#pragma once
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/SeededRandom.h"
#include "platform/sdk/AdNetworkProfile.h"

namespace plat {

class Engine;
class NetworkAd;
class BannerAdView;
class FullScreenAd;
class TestAdOverlay;

enum class BannerAdSize { AnchoredAdaptive, Standard };

// The simulated SDK of the AdMob network (one per engine:
// engine.service<AdNetworkSdk>()), set up by the "admob" section of the SDK profile
// (AdNetworkProfile). It hands out per-ad objects (banner views, interstitials, rewarded ads)
// that load, show and raise events like the vendor's. The Audience Network's SDK is the same
// machine on a section of its own (SocialAdsSdk).
//
// Events: an ad object schedules each event at a real time; the first frame whose real time has
// reached it (checked as the frame begins) posts it to the main-thread queue, which runs the
// handler at the end of that frame. An event "raised on the SDK's thread" (the offMainThread
// fault) is posted up to a quarter of a second later, so it may overtake or trail its
// neighbours. Every delivered event is recorded in history() for tests and state dumps.
class AdNetworkSdk {
public:
    using InitCallback = std::function<void(const std::string& status)>;
    struct Record {
        double realTime = 0.0;
        std::string unitId;
        int ad = 0;        // the ad's serial (several ads may share a unit id); 0 for the SDK itself
        std::string event; // "initialized", "loaded", "failedToLoad", "opening", "failedToShow", "clicked",
                           // "completed", "earnedReward", "closed"
        int show = 0;      // which show of the ad the event belongs to; 0 for loads
    };

    explicit AdNetworkSdk(Engine& engine) : AdNetworkSdk(engine, "admob") {}
    virtual ~AdNetworkSdk() = default;
    AdNetworkSdk(const AdNetworkSdk&) = delete;
    AdNetworkSdk& operator=(const AdNetworkSdk&) = delete;

    void initialize(InitCallback onComplete);
    bool isInitialized() const { return m_initialized; }
    float displayScale() const; // pixels per point, from the device profile
    int screenWidth() const;
    int screenHeight() const;

    std::shared_ptr<BannerAdView> createBanner(const std::string& unitId, BannerAdSize size);
    std::shared_ptr<FullScreenAd> createInterstitial(const std::string& unitId);
    std::shared_ptr<FullScreenAd> createRewarded(const std::string& unitId);

    const std::vector<Record>& history() const { return m_history; }
    int count(const std::string& event, const std::string& unitId = "") const;
    size_t pendingEvents() const { return m_pending.size(); }

    // For the ad objects.
    const std::string& section() const { return m_section; }
    std::string networkName() const; // as the test ads show it
    // Where the ads go on screen; null where the game session made none (then shows keep to
    // the profile's timings alone).
    TestAdOverlay* overlay() const;
    // A banner of that size in pixels on this device.
    glm::vec2 bannerPixels(BannerAdSize size) const;

    // How a full-screen ad's show on the overlay ends, told in the network's own events. For an
    // ad that came up at o and was closed at c:
    //   o+length        reward(0, false): a rewarded video ran to its end (unless rewardAfterClose)
    //   c               close(0, finished): `finished` when the video had run to its end and
    //                   nothing held its reward back; callbackTwice repeats it at c+0.02, and
    //                   under callbackNever lost() comes instead
    //   c+0.02 .. c+0.3 reward(delay, true): the reward rewardAfterClose held back
    struct OverlayEnd {
        std::function<void(double delay, bool afterClose)> reward;
        std::function<void(double delay, bool finished)> close;
        std::function<void()> lost;
    };
    // Puts a full-screen ad `seconds` long up on the overlay, with this show's faults drawn from
    // the profile now; the viewer (or the player) closes it. Nothing happens without an overlay.
    void putOnOverlay(bool rewarded, double seconds, OverlayEnd end);
    const AdNetworkProfile& profile();
    bool chance(double probability);
    double uniform(double lo, double hi);
    double realTime() const;
    // Raises `event` of `ad` (null: of the SDK itself) after `delay` seconds of real time. Unless
    // `afterDestroy`, the event is dropped when the ad has been destroyed by then.
    void raise(const std::shared_ptr<NetworkAd>& ad, double delay, const std::string& event,
               std::function<void()> handler, bool afterDestroy = false, int show = 0);

protected:
    AdNetworkSdk(Engine& engine, std::string section);
    // Kept for the whole run and given the next serial.
    void adopt(const std::shared_ptr<NetworkAd>& ad);

private:
    struct Pending {
        double due = 0.0;
        uint64_t order = 0;
        std::shared_ptr<NetworkAd> ad;
        std::string event;
        std::function<void()> handler;
        bool afterDestroy = false;
        int show = 0;
    };
    void schedulePoll();
    void poll();
    void deliver(Pending& p);
    template <class T>
    std::shared_ptr<T> keep(std::shared_ptr<T> ad);

    Engine& m_engine;
    std::string m_section;
    AdNetworkProfile m_profile;
    SeededRandom m_random;
    std::vector<Pending> m_pending;
    std::vector<Pending> m_due; // a poll's scratch list, kept for its capacity
    std::vector<std::shared_ptr<NetworkAd>> m_ads; // every ad ever made: the SDK outlives the game's hold
    std::vector<Record> m_history;
    uint64_t m_nextOrder = 0;
    bool m_profileLoaded = false;
    bool m_polling = false;
    bool m_initialized = false;
};

} // namespace plat
