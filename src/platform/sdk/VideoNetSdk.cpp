/*
 * Simulates a video ad network that is addressed by placement names and answers through listeners.
 * Loads and shows check the placement's record, draw an outcome from the profile's rates and raise
 * delayed events; an event that changes the record does so before it tells the listeners. A
 * full-screen placement goes from idle through loading and ready to showing and back to idle, and
 * only an idle one can be loaded. initialize() has to come before any load. With an overlay
 * present, the ad's own screen decides when and how a full-screen show finishes.
 */
#include "platform/sdk/VideoNetSdk.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/SdkProfile.h"
#include "platform/sdk/TestAdOverlay.h"

namespace plat {

namespace {
// Seconds from a show call to its start event; immediate failures and the error for an unknown
// placement take the same time.
constexpr double kVideoNetStartDelay = 0.05;
// Only a repeated finish lags by this much; a repeated load answer is raised with the same delay
// as the first.
constexpr double kVideoNetRepeatLag = 0.02;
// A warning line of this SDK, built by appending: g++ 12 misreads a chain of string sums here
// as an out-of-bounds copy.
template <class... Parts>
void videoNetWarning(const Parts&... parts) {
    std::string line = "[videonet] ";
    (line.append(parts), ...);
    Log::warning(line);
}
} // namespace

VideoNetSdk::VideoNetSdk(Engine& engine) : AdNetworkSdk(engine, "videonet"), m_engine(engine) {}

void VideoNetSdk::readDashboard() {
    // The flag is set before anything is parsed, so the section is read once even when it holds no
    // usable placements. m_supported keeps its default of true unless the profile gives a boolean.
    if (m_dashboardRead) return;
    m_dashboardRead = true;
    const nlohmann::json section = m_engine.service<SdkProfile>().section("videonet");
    if (auto it = section.find("supported"); it != section.end() && it->is_boolean()) m_supported = it->get<bool>();
    auto placements = section.find("placements");
    if (placements == section.end() || !placements->is_object()) return;
    for (const auto& [name, kind] : placements->items()) {
        const std::string k = kind.is_string() ? kind.get<std::string>() : std::string();
        if (k == "banner")
            m_dashboard[name] = VideoNetPlacementKind::Banner;
        else if (k == "interstitial")
            m_dashboard[name] = VideoNetPlacementKind::Interstitial;
        else if (k == "rewarded")
            m_dashboard[name] = VideoNetPlacementKind::Rewarded;
        else
            videoNetWarning("placement ", name, " has no kind the network knows; left out");
    }
}

bool VideoNetSdk::isSupported() {
    readDashboard();
    return m_supported;
}

// The out parameter is written only for a known name; after a false return the caller's variable
// is as it was and may be uninitialised.
bool VideoNetSdk::kindOf(const std::string& placementId, VideoNetPlacementKind& kind) {
    readDashboard();
    auto it = m_dashboard.find(placementId);
    if (it == m_dashboard.end()) return false;
    kind = it->second;
    return true;
}

void VideoNetSdk::initialize(const std::string& gameId) {
    if (!isSupported()) {
        videoNetWarning("initialize on a platform the network does not support; ignored");
        return;
    }
    // The time is negative until the first accepted call, so a second call cannot move the moment
    // that waiting loads were measured against.
    if (m_initDoneAt >= 0.0) {
        videoNetWarning("initialize called again; ignored");
        return;
    }
    m_gameId = gameId;
    m_initDoneAt = realTime() + profile().initSeconds;
    AdNetworkSdk::initialize(nullptr);
}

void VideoNetSdk::addListener(std::weak_ptr<VideoNetListener> listener) { m_listeners.push_back(std::move(listener)); }

// Each listener is locked just for its own call: one that has died is skipped, and one being told
// cannot be freed under its own method. A listener added during the round hears from the next
// event on.
template <class F>
void VideoNetSdk::tell(F&& call) {
    // A copy: a listener may add another while it is told.
    const std::vector<std::weak_ptr<VideoNetListener>> listeners = m_listeners;
    for (const auto& weak : listeners)
        if (std::shared_ptr<VideoNetListener> l = weak.lock()) call(*l);
}

// Looks up without operator[], so asking about an unknown name does not leave an empty slot in the
// map.
VideoNetPlacement* VideoNetSdk::find(const std::string& placementId) const {
    auto it = m_placements.find(placementId);
    return it == m_placements.end() ? nullptr : it->second.get();
}

bool VideoNetSdk::isReady(const std::string& placementId) const {
    if (!isInitialized()) return false;
    const VideoNetPlacement* p = find(placementId);
    return p && !p->isDestroyed() && p->state == VideoNetPlacement::State::Ready;
}

bool VideoNetSdk::isBannerVisible() const {
    const VideoNetPlacement* p = m_banner.empty() ? nullptr : find(m_banner);
    return p && p->visible;
}

// ---- loading ----

void VideoNetSdk::load(const std::string& placementId) {
    // This asks whether initialize() was called, not whether it has finished: a load during the
    // initialisation is accepted and delayed further down.
    if (m_initDoneAt < 0.0) {
        videoNetWarning("load of ", placementId, " before initialize; ignored");
        return;
    }
    VideoNetPlacementKind kind;
    if (!kindOf(placementId, kind)) {
        raise(nullptr, kVideoNetStartDelay, "error", [this, placementId] {
            tell([&](VideoNetListener& l) { l.OnVideoNetDidError("Placement " + placementId + " is not configured"); });
        });
        return;
    }
    std::shared_ptr<VideoNetPlacement>& slot = m_placements[placementId];
    AdNetworkSdk& machine = *this;
    // A hidden banner's record stays destroyed, so its name gets a new one here. Events that still
    // hold the old record cannot change the state of the new one.
    if (!slot || slot->isDestroyed()) {
        slot = std::make_shared<VideoNetPlacement>(machine, placementId, kind);
        adopt(slot);
    }
    if (slot->state != VideoNetPlacement::State::Idle) return; // loading, ready or on screen already
    slot->state = VideoNetPlacement::State::Loading;
    // Loads asked for during the initialisation wait for it, as the vendor's SDK queues them.
    const double wait = std::max(0.0, m_initDoneAt - realTime());
    // With initialisation due at 11.5, a load at 10.5 waits 1.0 s; a drawn load time of 0.8 s then
    // puts the answer at 12.3. Once initialisation is over the wait is 0.
    answerLoad(slot, wait + uniform(profile().loadMin, profile().loadMax));
}

void VideoNetSdk::answerLoad(const std::shared_ptr<VideoNetPlacement>& p, double delay) {
    const AdNetworkProfile& prof = profile();
    // Both answers of a repeated callback carry this number. If a listener loads again on hearing
    // the first no-fill error, the generation goes from 1 to 2, and the repeat, still holding 1,
    // leaves the new load alone although the listeners hear it.
    const int generation = ++p->generation;
    if (chance(prof.callbackNever)) {
        // The answer is lost on the way; the SDK itself takes the next load.
        raise(p, delay, "readyLost", [p, generation] {
            if (p->generation == generation && p->state == VideoNetPlacement::State::Loading)
                p->state = VideoNetPlacement::State::Idle;
        });
        return;
    }
    const double fill = p->kind() == VideoNetPlacementKind::Banner         ? prof.fillBanner
                        : p->kind() == VideoNetPlacementKind::Interstitial ? prof.fillInterstitial
                                                                          : prof.fillRewarded;
    const bool filled = chance(fill);
    const int times = chance(prof.callbackTwice) ? 2 : 1;
    const std::string name = p->unitId();
    for (int i = 0; i < times; ++i) {
        if (filled)
            raise(p, delay, "ready", [this, p, generation, name] {
                // A repeated answer finds the state already moved on, so it cannot pull a
                // placement that is showing back to ready.
                if (p->generation == generation && p->state == VideoNetPlacement::State::Loading)
                    p->state = VideoNetPlacement::State::Ready;
                tell([&](VideoNetListener& l) { l.OnVideoNetReady(name); });
            });
        else
            raise(p, delay, "error", [this, p, generation, name] {
                if (p->generation == generation && p->state == VideoNetPlacement::State::Loading)
                    p->state = VideoNetPlacement::State::Idle;
                tell([&](VideoNetListener& l) { l.OnVideoNetDidError("No fill for placement " + name); });
            });
    }
}

// ---- showing ----

void VideoNetSdk::raiseFinish(const std::shared_ptr<VideoNetPlacement>& p, double delay, VideoNetShowResult result,
                              int show, bool afterDestroy) {
    const std::string name = p->unitId();
    raise(p, delay, toString(result), [this, p, name, result] {
        // Going idle before the listeners are told lets one of them load the placement again from
        // inside its callback. The test for Showing then keeps a repeated finish from resetting
        // that new load.
        if (p->state == VideoNetPlacement::State::Showing && p->kind() != VideoNetPlacementKind::Banner)
            p->state = VideoNetPlacement::State::Idle;
        tell([&](VideoNetListener& l) { l.OnVideoNetDidFinish(name, result); });
    }, afterDestroy, show);
}

void VideoNetSdk::raiseStart(const std::shared_ptr<VideoNetPlacement>& p, int show, std::function<void()> first) {
    const std::string name = p->unitId();
    raise(p, kVideoNetStartDelay, "start", [this, name, first = std::move(first)] {
        if (first) first();
        tell([&](VideoNetListener& l) { l.OnVideoNetDidStart(name); });
    }, false, show);
}

void VideoNetSdk::show(const std::string& placementId) {
    VideoNetPlacement* found = find(placementId);
    // isReady() is tested first and is false for an unknown name, so the pointer is not null by
    // the time its kind is read.
    if (!isReady(placementId) || found->kind() == VideoNetPlacementKind::Banner) {
        videoNetWarning("show of ", placementId, ", which is not ready; it fails");
        // Raised without a record, this failure leaves the placement's own state alone, which
        // matters when it is still loading or already on screen.
        raise(nullptr, kVideoNetStartDelay, "failed", [this, placementId] {
            tell([&](VideoNetListener& l) { l.OnVideoNetDidFinish(placementId, VideoNetShowResult::Failed); });
        });
        return;
    }
    std::shared_ptr<VideoNetPlacement> p = m_placements[placementId];
    p->state = VideoNetPlacement::State::Showing;
    const int show = p->beginShow();
    const AdNetworkProfile& prof = profile();
    // A failed show has no start event, yet its finish still takes the placement back to idle, so
    // it needs a new load before the next try.
    if (chance(prof.showFailRate)) {
        raiseFinish(p, kVideoNetStartDelay, VideoNetShowResult::Failed, show);
        if (chance(prof.callbackTwice))
            raiseFinish(p, kVideoNetStartDelay + kVideoNetRepeatLag, VideoNetShowResult::Failed, show);
        return;
    }
    if (overlay()) {
        putOnScreen(p, show);
        return;
    }
    raiseStart(p, show);
    // Both delays count from the show call: a drawn length of 2.0 s finishes at 2.05 s, and a
    // repeated finish follows at 2.07 s.
    const double end = kVideoNetStartDelay + uniform(prof.showMin, prof.showMax);
    if (chance(prof.callbackNever)) {
        // The listeners hear nothing, but the state must still return to idle, or later loads of
        // this placement would return early for good.
        raise(p, end, "finishLost", [p] { p->state = VideoNetPlacement::State::Idle; }, false, show);
        return;
    }
    const bool watched = chance(prof.watchRate);
    // Only a rewarded video has a reward to hold back. With the end at 2.05 s and a draw of 0.2 s,
    // listeners hear "skipped" at 2.05 s and "finished" at 2.25 s, so a skip is not always the
    // last word on a show.
    if (watched && p->kind() == VideoNetPlacementKind::Rewarded && chance(prof.rewardAfterClose)) {
        raiseFinish(p, end, VideoNetShowResult::Skipped, show);
        raiseFinish(p, end + uniform(0.02, 0.3), VideoNetShowResult::Finished, show);
        return;
    }
    const VideoNetShowResult result = watched ? VideoNetShowResult::Finished : VideoNetShowResult::Skipped;
    raiseFinish(p, end, result, show);
    if (chance(prof.callbackTwice)) raiseFinish(p, end + kVideoNetRepeatLag, result, show);
}

// The finish is this network's close and its confirmation of a reward in one: "finished" for a
// video that ran to its end, "skipped" for one closed before; a reward held back past the close
// (rewardAfterClose) comes as a second finish.
void VideoNetSdk::putOnScreen(const std::shared_ptr<VideoNetPlacement>& p, int show) {
    const double seconds = uniform(profile().showMin, profile().showMax);
    const bool rewarded = p->kind() == VideoNetPlacementKind::Rewarded;
    // The ad goes up when the start event is delivered, not inside show(), and before the
    // listeners hear of the start. The callbacks hold the shared pointer, so the record lives as
    // long as they do.
    raiseStart(p, show, [this, p, show, seconds, rewarded] {
        OverlayEnd end;
        // A reward that comes on time needs nothing here, because the close reports it as
        // "finished"; only one held back past the close gets a finish of its own.
        end.reward = [this, p, show](double delay, bool afterClose) {
            if (afterClose) raiseFinish(p, delay, VideoNetShowResult::Finished, show);
        };
        end.close = [this, p, show](double delay, bool finished) {
            raiseFinish(p, delay, finished ? VideoNetShowResult::Finished : VideoNetShowResult::Skipped, show);
        };
        end.lost = [this, p, show] {
            raise(p, 0.0, "finishLost", [p] { p->state = VideoNetPlacement::State::Idle; }, false, show);
        };
        putOnOverlay(rewarded, seconds, std::move(end));
    });
}

void VideoNetSdk::showBanner(const std::string& placementId) {
    VideoNetPlacement* found = find(placementId);
    if (!isReady(placementId) || found->kind() != VideoNetPlacementKind::Banner) {
        videoNetWarning("banner show of ", placementId, ", which is not a ready banner; it fails");
        raise(nullptr, kVideoNetStartDelay, "failed", [this, placementId] {
            tell([&](VideoNetListener& l) { l.OnVideoNetDidFinish(placementId, VideoNetShowResult::Failed); });
        });
        return;
    }
    // One banner is up at a time. Hiding the other one destroys its record, so that name must be
    // loaded again, while showing the same name again keeps its record.
    if (!m_banner.empty() && m_banner != placementId) hideBanner();
    std::shared_ptr<VideoNetPlacement> p = m_placements[placementId];
    m_banner = placementId;
    const int show = p->beginShow();
    const AdNetworkProfile& prof = profile();
    if (chance(prof.showFailRate)) {
        raiseFinish(p, kVideoNetStartDelay, VideoNetShowResult::Failed, show);
        return;
    }
    // A banner's state stays Ready while it is on screen; this flag is what isBannerVisible() goes
    // by.
    p->visible = true;
    if (TestAdOverlay* screen = overlay()) screen->showBanner(networkName(), p->serial(), bannerPixels(BannerAdSize::Standard));
    if (chance(prof.callbackNever)) return; // on screen, but the game never hears of it
    raiseStart(p, show);
    raiseFinish(p, kVideoNetStartDelay, VideoNetShowResult::Finished, show);
    if (chance(prof.callbackTwice)) raiseFinish(p, kVideoNetStartDelay + kVideoNetRepeatLag, VideoNetShowResult::Finished, show);
}

void VideoNetSdk::hideBanner() {
    if (m_banner.empty()) return;
    std::shared_ptr<VideoNetPlacement> p = m_placements[m_banner];
    // The name is dropped before anything else, so a repeated hide returns at once. The local
    // shared pointer keeps the record at hand for the steps below.
    m_banner.clear();
    if (!p || p->isDestroyed()) return;
    p->visible = false;
    if (TestAdOverlay* screen = overlay()) screen->hideBanner(networkName(), p->serial());
    p->destroy();
    // Destroying the record drops its pending events, so this late finish has to be marked as one
    // that may come after the destroy.
    if (chance(profile().callbackAfterDestroy))
        raiseFinish(p, kVideoNetStartDelay, VideoNetShowResult::Finished, p->showCount(), true);
}

} // namespace plat
