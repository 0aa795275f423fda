#include "platform/sdk/AdNetworkSdk.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/base/RandomSeed.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/BannerAdView.h"
#include "platform/sdk/FullScreenAd.h"
#include "platform/sdk/SdkProfile.h"
#include "platform/sdk/TestAdOverlay.h"
#include "platform/system/DeviceProfile.h"

namespace plat {

namespace {
// How much later than planned an event raised on the SDK's own thread may reach the queue.
constexpr double kOffThreadLag = 0.25;
// How long after the first a repeated answer (the callbackTwice fault) comes.
constexpr double kRepeatLag = 0.02;
} // namespace

AdNetworkSdk::AdNetworkSdk(Engine& engine, std::string section) : m_engine(engine), m_section(std::move(section)) {}

const AdNetworkProfile& AdNetworkSdk::profile() {
    if (!m_profileLoaded) {
        m_profileLoaded = true;
        m_profile = AdNetworkProfile::fromJson(m_engine.service<SdkProfile>().section(m_section));
        // A run's --seed reseeds every network too, so one profile (the chaos one, say) gives
        // another schedule of fills and faults per seed, and the same one again for the same seed.
        uint64_t seed = m_profile.seed;
        if (auto fixed = RandomSeed::fixed()) seed = seed * 0x9E3779B97F4A7C15ull + *fixed;
        m_random.reseed(seed);
    }
    return m_profile;
}

bool AdNetworkSdk::chance(double probability) {
    profile();
    return probability > 0.0 && m_random.value() < probability;
}

double AdNetworkSdk::uniform(double lo, double hi) {
    profile();
    return lo + (hi - lo) * static_cast<double>(m_random.value());
}

std::string AdNetworkSdk::networkName() const {
    if (m_section == "admob") return "AdMob";
    if (m_section == "audience") return "Audience Network";
    if (m_section == "videonet") return "VideoNet Ads";
    return m_section;
}

TestAdOverlay* AdNetworkSdk::overlay() const { return m_engine.findService<TestAdOverlay>(); }

// The anchored adaptive banner is the screen's full width and 60 points high, the standard one
// 320 x 50 points.
glm::vec2 AdNetworkSdk::bannerPixels(BannerAdSize size) const {
    const float scale = displayScale();
    if (size == BannerAdSize::Standard) return {std::round(320.0f * scale), std::round(50.0f * scale)};
    return {static_cast<float>(screenWidth()), std::round(60.0f * scale)};
}

void AdNetworkSdk::putOnOverlay(bool rewarded, double seconds, OverlayEnd end) {
    TestAdOverlay* screen = overlay();
    if (!screen) return;
    // Drawn in this order for every network, so a seeded profile gives the same faults on screen.
    const AdNetworkProfile& p = profile();
    const bool lost = chance(p.callbackNever);
    const bool late = rewarded && chance(p.rewardAfterClose);
    const bool twice = chance(p.callbackTwice);
    TestAdOverlay::FullScreen ad;
    ad.network = networkName();
    ad.rewarded = rewarded;
    ad.seconds = seconds;
    ad.watches = !rewarded || chance(p.watchRate);
    auto watched = std::make_shared<bool>(false);
    ad.onWatched = [reward = end.reward, watched, rewarded, late] {
        *watched = true;
        if (rewarded && !late) reward(0.0, false);
    };
    ad.onClosed = [this, end = std::move(end), watched, lost, late, twice] {
        if (lost) {
            end.lost();
            return;
        }
        const bool finished = *watched && !late;
        end.close(0.0, finished);
        if (twice) end.close(kRepeatLag, finished);
        if (*watched && late) end.reward(uniform(0.02, 0.3), true);
    };
    screen->open(std::move(ad));
}

double AdNetworkSdk::realTime() const { return m_engine.time().realTime(); }

float AdNetworkSdk::displayScale() const { return m_engine.service<DeviceProfile>().displayScale(); }
int AdNetworkSdk::screenWidth() const { return m_engine.service<DeviceProfile>().screenSize().x; }
int AdNetworkSdk::screenHeight() const { return m_engine.service<DeviceProfile>().screenSize().y; }

void AdNetworkSdk::initialize(InitCallback onComplete) {
    if (m_initialized) {
        Log::warning("[" + m_section + "] initialize called again; ignored");
        return;
    }
    raise(nullptr, profile().initSeconds, "initialized",
          [this, onComplete = std::move(onComplete)] {
              m_initialized = true;
              if (onComplete) onComplete("Initialization complete: adapters ready");
          });
}

void AdNetworkSdk::adopt(const std::shared_ptr<NetworkAd>& ad) {
    m_ads.push_back(ad);
    ad->m_serial = static_cast<int>(m_ads.size());
}

template <class T>
std::shared_ptr<T> AdNetworkSdk::keep(std::shared_ptr<T> ad) {
    adopt(ad);
    return ad;
}

std::shared_ptr<BannerAdView> AdNetworkSdk::createBanner(const std::string& unitId, BannerAdSize size) {
    return keep(std::shared_ptr<BannerAdView>(new BannerAdView(*this, unitId, size)));
}

std::shared_ptr<FullScreenAd> AdNetworkSdk::createInterstitial(const std::string& unitId) {
    return keep(std::shared_ptr<FullScreenAd>(new FullScreenAd(*this, unitId, false)));
}

std::shared_ptr<FullScreenAd> AdNetworkSdk::createRewarded(const std::string& unitId) {
    return keep(std::shared_ptr<FullScreenAd>(new FullScreenAd(*this, unitId, true)));
}

int AdNetworkSdk::count(const std::string& event, const std::string& unitId) const {
    return static_cast<int>(std::count_if(m_history.begin(), m_history.end(), [&](const Record& r) {
        return r.event == event && (unitId.empty() || r.unitId == unitId);
    }));
}

void AdNetworkSdk::raise(const std::shared_ptr<NetworkAd>& ad, double delay, const std::string& event,
                         std::function<void()> handler, bool afterDestroy, int show) {
    double due = realTime() + std::max(0.0, delay);
    if (chance(profile().offMainThread)) due += uniform(0.0, kOffThreadLag);
    m_pending.push_back({due, m_nextOrder++, ad, event, std::move(handler), afterDestroy, show});
    schedulePoll();
}

// Polled at the start of each frame while events wait; the engine runs no frame after this
// service is gone, so `this` stays valid.
void AdNetworkSdk::schedulePoll() {
    if (m_polling) return;
    m_polling = true;
    m_engine.queueBeforeFrame([this] { poll(); });
}

void AdNetworkSdk::poll() {
    m_polling = false;
    // The microsecond of slack absorbs the rounding of real time summed from frame steps.
    const double now = realTime() + 1e-6;
    // Split by hand, keeping order: a poll that finds nothing due makes no allocation (the
    // standard stable partition takes a buffer every time).
    m_due.clear();
    size_t kept = 0;
    for (size_t i = 0; i < m_pending.size(); ++i) {
        if (m_pending[i].due <= now)
            m_due.push_back(std::move(m_pending[i]));
        else if (kept++ != i)
            m_pending[kept - 1] = std::move(m_pending[i]);
    }
    m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(kept), m_pending.end());
    std::sort(m_due.begin(), m_due.end(),
              [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Pending& p : m_due)
        m_engine.mainQueue().post([this, p = std::move(p)]() mutable { deliver(p); });
    m_due.clear();
    if (!m_pending.empty()) schedulePoll();
}

void AdNetworkSdk::deliver(Pending& p) {
    if (p.ad && ((p.ad->isDestroyed() && !p.afterDestroy) || !p.ad->canDeliver())) return;
    m_history.push_back({realTime(), p.ad ? p.ad->unitId() : std::string(), p.ad ? p.ad->serial() : 0, p.event, p.show});
    if (p.handler) p.handler();
}

} // namespace plat
