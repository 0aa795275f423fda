#include "platform/sdk/SocialSdk.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/runtime/Engine.h"
#include "platform/sdk/SdkProfile.h"

namespace plat {

SocialSdk::SocialSdk(Engine& engine) : m_engine(engine) {}

void SocialSdk::loadProfile() {
    if (m_profileLoaded) return;
    m_profileLoaded = true;
    nlohmann::json p = m_engine.service<SdkProfile>().section("facebook");
    if (p.contains("appId") && p["appId"].is_string()) m_appId = p["appId"].get<std::string>();
    if (p.contains("initSeconds") && p["initSeconds"].is_number())
        m_initSeconds = std::max(0.0, p["initSeconds"].get<double>());
    if (p.contains("initSucceeds") && p["initSucceeds"].is_boolean()) m_initSucceeds = p["initSucceeds"].get<bool>();
}

const std::string& SocialSdk::appId() {
    loadProfile();
    return m_appId;
}

void SocialSdk::init(InitCallback onInitComplete, HideGameCallback onHideGame) {
    (void)onHideGame; // see the class comment: never asked for
    loadProfile();
    if (m_appId.empty()) throw std::runtime_error("[facebook] a valid app id must be configured before init");
    if (m_initialized || m_pending) {
        Log::warning("[facebook] init called again; ignored");
        return;
    }
    m_onInit = std::move(onInitComplete);
    m_pending = true;
    m_initDueAt = m_engine.time().realTime() + m_initSeconds;
    schedulePoll();
}

// Polled at the start of each frame until the init completes; the engine runs no frame after this
// service is gone, so `this` stays valid.
void SocialSdk::schedulePoll() {
    m_engine.queueBeforeFrame([this] { poll(); });
}

void SocialSdk::poll() {
    // The microsecond of slack absorbs the rounding of real time summed from frame steps.
    if (m_engine.time().realTime() + 1e-6 < m_initDueAt) {
        schedulePoll();
        return;
    }
    m_pending = false;
    m_engine.mainQueue().post([this] {
        m_initialized = m_initSucceeds;
        if (!m_initSucceeds) Log::warning("[facebook] initialisation failed (profile: initSucceeds false)");
        InitCallback cb = std::move(m_onInit);
        m_onInit = nullptr;
        if (cb) cb();
    });
}

void SocialSdk::activateApp() {
    if (!m_initialized) {
        Log::warning("[facebook] activateApp before the SDK is initialised; ignored");
        return;
    }
    ++m_activations;
    Log::debug("[facebook] app activated (" + std::to_string(m_activations) + ")");
}

} // namespace plat
