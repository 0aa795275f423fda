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
//
// While a full-screen ad is up the game stands still, as a phone holds an app that an ad's own
// screen covers: game time stops (time scale 0) and the listener is muted, so the puzzle,
// routines and delayed calls on game time, tweens and sounds wait under the ad. The ad itself,
// the networks' events and anything on real time carry on. Frame by frame, for an ad that comes
// up in frame F (its opening, at the end of F) and is closed in frame C:
//   F+1 .. C   no game time passes (a frame's step is taken as it begins)
//   C+1        game time moves again at the scale the game had before
// Afterwards only what the overlay set is put back: a time scale or volume that something else
// changed while the ad was up is left as it was changed.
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

    // The ad on screen has gone (closed, dismissed or destroyed): the game moves again.
    void closed(const TestAdScreen& screen);
    bool holdsGame() const { return m_holding; }

    void setAutoViewer(bool on) { m_autoViewer = on; }
    bool autoViewer() const { return m_autoViewer; }
    const AdViewer& viewer();

    // The banner view `serial` of a network on screen at its size in pixels (replacing another
    // network's), and taken down again.
    void showBanner(int serial, const std::string& network, glm::vec2 pixels);
    void hideBanner(int serial);
    SceneObject* banner() const;

private:
    void holdGame();
    void releaseGame();

    Engine& m_engine;
    Handle<TestAdScreen> m_current;
    Handle<SceneObject> m_banner;
    int m_bannerSerial = 0;
    int m_opened = 0;
    AdViewer m_viewer;
    bool m_viewerLoaded = false;
    bool m_autoViewer = false;
    bool m_holding = false;
    float m_timeScaleBefore = 1.0f;
    float m_volumeBefore = 1.0f;
};

} // namespace plat
