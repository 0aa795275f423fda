#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/AdNetworkSdk.h"
#include "platform/sdk/VideoNetListener.h"
#include "platform/sdk/VideoNetPlacement.h"

namespace plat {

enum class VideoNetBannerPosition { BottomCenter, TopCenter };

// The simulated SDK of the video network (one per engine: engine.service<VideoNetSdk>()). Unlike
// the other two networks it hands out no ad objects: the game names a placement, loads it, asks
// whether it is ready and shows it, and hears the outcome through its listeners. It behaves by
// the "videonet" section of the SDK profile: the fields of AdNetworkProfile, plus
//   "supported": true,                  whether the SDK runs on this platform at all
//   "placements": {"video": "interstitial", "rewardedVideo": "rewarded", "banner": "banner"}
//                                       the app's dashboard: each name's kind; other names are
//                                       unknown, and loading one reports an error
// Only the event machine, history and faults are the other networks' (it is an AdNetworkSdk
// inside, privately); history() names each event's placement in unitId.
//
// From initialize() at t, with the profile's initSeconds i:
//   t+i        initialised; a load asked for earlier starts now
// A load, from its start s (l drawn from loadSeconds):
//   s+l        filled: ready (OnVideoNetReady); no fill: error (OnVideoNetDidError); the fault
//              callbackTwice repeats the answer, callbackNever loses it (still not ready)
// A show of a ready full-screen placement, from the call at t (d drawn from showSeconds):
//   t+0.05     start, or for a failing show (showFailRate) finish "failed" and nothing more
//   t+0.05+d   finish: "finished" when watched (watchRate), else "skipped". Faults: callbackTwice
//              repeats the finish (a failed one too) 0.02 s later, callbackNever loses it, rewardAfterClose makes a
//              watched rewarded video say "skipped" first and "finished" up to 0.3 s later
// A show of a placement that is not ready finishes "failed" at t+0.05. After a show the
// placement must be loaded again. A banner shows at once and reports start and "finished" at
// t+0.05 ("failed" under showFailRate); hiding destroys it, so its pending events are dropped,
// unless callbackAfterDestroy makes it still report "finished" 0.05 s after the hide. Every
// event may come up to a quarter second late (offMainThread) like the other networks'.
//
// Where the game session put up a TestAdOverlay, a full-screen show goes there as the other
// networks' do (AdNetworkSdk::putOnOverlay): it comes up with its start, and its finish waits
// for its close button instead of the timings above, "finished" when the video had run to its
// end and "skipped" when it was closed before (so an interstitial's too). The faults act on that
// finish as they do above: callbackTwice repeats it, callbackNever loses it, rewardAfterClose
// says "skipped" at the close of a watched video and "finished" up to 0.3 s later. A shown
// banner is drawn there at its 320 x 50 points, centred on the bottom edge (the only place the
// overlay puts banners, and the position the game asks for).
//
// Listeners are held weakly: one that is gone hears nothing (a real listener outliving its game
// object is the vendor's classic crash, and not one this build should reproduce).
class VideoNetSdk : private AdNetworkSdk {
public:
    explicit VideoNetSdk(Engine& engine);

    bool isSupported();
    void initialize(const std::string& gameId);
    bool isInitialized() const { return AdNetworkSdk::isInitialized(); }
    const std::string& gameId() const { return m_gameId; }
    void addListener(std::weak_ptr<VideoNetListener> listener);

    void load(const std::string& placementId);
    bool isReady(const std::string& placementId) const;
    void show(const std::string& placementId);

    void setBannerPosition(VideoNetBannerPosition position) { m_bannerPosition = position; }
    VideoNetBannerPosition bannerPosition() const { return m_bannerPosition; }
    void showBanner(const std::string& placementId);
    void hideBanner(); // destroys the banner; it must be loaded again
    void loadBanner(const std::string& placementId) { load(placementId); }
    bool isBannerVisible() const;

    // The dashboard's kind of a name; false when the name is unknown.
    bool kindOf(const std::string& placementId, VideoNetPlacementKind& kind);

    using AdNetworkSdk::count;
    using AdNetworkSdk::history;
    using AdNetworkSdk::pendingEvents;
    using AdNetworkSdk::Record;

private:
    void readDashboard();
    VideoNetPlacement* find(const std::string& placementId) const;
    void answerLoad(const std::shared_ptr<VideoNetPlacement>& p, double delay);
    void raiseFinish(const std::shared_ptr<VideoNetPlacement>& p, double delay, VideoNetShowResult result, int show,
                     bool afterDestroy = false);
    // The start of a show; `first` runs as it is delivered, before the listeners hear of it.
    void raiseStart(const std::shared_ptr<VideoNetPlacement>& p, int show, std::function<void()> first = nullptr);
    void putOnScreen(const std::shared_ptr<VideoNetPlacement>& p, int show);
    template <class F>
    void tell(F&& call);

    Engine& m_engine;
    std::map<std::string, VideoNetPlacementKind> m_dashboard;
    std::map<std::string, std::shared_ptr<VideoNetPlacement>> m_placements; // by name; a banner's is replaced
    std::vector<std::weak_ptr<VideoNetListener>> m_listeners;
    std::string m_gameId;
    std::string m_banner; // the name of the banner on screen, empty when none
    VideoNetBannerPosition m_bannerPosition = VideoNetBannerPosition::BottomCenter;
    double m_initDoneAt = -1.0; // real time the initialisation completes; negative before initialize()
    bool m_dashboardRead = false;
    bool m_supported = true;
};

} // namespace plat
