#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/runtime/Handle.h"
#include "platform/sdk/AdViewer.h"

namespace plat {

class Engine;
class SceneObject;
class TestAdScreen;

// The test ads the simulated ad SDKs put on screen (one per engine:
// engine.service<TestAdOverlay>(); the SDKs use it only where the game session created it, and
// otherwise keep to their timed model). A full-screen ad covers every screen and takes every
// touch until its close button is pressed; a banner is a strip at the bottom of the screen at
// the banner view's size in pixels. Both are UI templates drawn by the ordinary UI painter on
// canvases above the game's.
//
// Without a player at the controls the profile's viewer presses close (autoViewer); the
// autoplay bot switches that off and presses the button itself when the viewer would.
class TestAdOverlay {
public:
    static constexpr const char* kAdTemplate = "UI/TestAd";
    static constexpr const char* kBannerTemplate = "UI/TestBanner";
    // An interstitial can be closed this long after it came up; a rewarded video at once (and
    // then grants nothing).
    static constexpr double kInterstitialCloseSeconds = 2.0;

    struct FullScreen {
        std::string network; // the network's name, shown on the ad
        bool rewarded = false;
        double seconds = 3.0;  // the video's length: the rewarded countdown, the viewer's patience
        bool watches = true;   // a Watch viewer sits through this rewarded video
        std::function<void()> onWatched; // a rewarded video reached its end
        std::function<void()> onClosed;  // the close button was pressed
    };

    explicit TestAdOverlay(Engine& engine) : m_engine(engine) {}
    TestAdOverlay(const TestAdOverlay&) = delete;
    TestAdOverlay& operator=(const TestAdOverlay&) = delete;

    // Puts a full-screen ad up; an ad still up is closed first.
    void open(FullScreen ad);
    TestAdScreen* current() const;
    bool isShowing() const { return current() != nullptr; }
    int openedCount() const { return m_opened; }

    void setAutoViewer(bool on) { m_autoViewer = on; }
    bool autoViewer() const { return m_autoViewer; }
    const AdViewer& viewer();

    // The banner view `serial` of a network on screen at its size in pixels (replacing another
    // network's), and taken down again.
    void showBanner(int serial, const std::string& network, glm::vec2 pixels);
    void hideBanner(int serial);
    SceneObject* banner() const;

private:
    Engine& m_engine;
    Handle<TestAdScreen> m_current;
    Handle<SceneObject> m_banner;
    int m_bannerSerial = 0;
    int m_opened = 0;
    AdViewer m_viewer;
    bool m_viewerLoaded = false;
    bool m_autoViewer = false;
};

} // namespace plat
