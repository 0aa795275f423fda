#pragma once
#include <functional>
#include <string>

namespace plat {

class Engine;

// The simulated Facebook SDK (one per engine: engine.service<SocialSdk>()), set up by the
// "facebook" section of the SDK profile:
//
//   "facebook": {"appId": "...", "initSeconds": 0.4, "initSucceeds": true}
//
// Like the vendor's SDK, init() throws when no app id is configured, and completes later, on the
// main thread: the first frame whose real time is initSeconds past the call posts the completion
// (checked as the frame begins) to the main-thread queue, which runs it at the end of that frame. The simulation shows no UI of
// its own, so it never asks the game to hide itself.
class SocialSdk {
public:
    using InitCallback = std::function<void()>;
    using HideGameCallback = std::function<void(bool isGameShown)>;

    explicit SocialSdk(Engine& engine);
    SocialSdk(const SocialSdk&) = delete;
    SocialSdk& operator=(const SocialSdk&) = delete;

    bool isInitialized() const { return m_initialized; }
    void init(InitCallback onInitComplete, HideGameCallback onHideGame);
    // Tells the SDK that the app came to the foreground; counted, and logged.
    void activateApp();

    const std::string& appId();
    int activationCount() const { return m_activations; }
    bool initPending() const { return m_pending; }

private:
    void loadProfile();
    void schedulePoll();
    void poll();

    Engine& m_engine;
    InitCallback m_onInit;
    std::string m_appId;
    double m_initSeconds = 0.4;
    double m_initDueAt = 0.0;
    int m_activations = 0;
    bool m_initSucceeds = true;
    bool m_profileLoaded = false;
    bool m_pending = false;
    bool m_initialized = false;
};

} // namespace plat
