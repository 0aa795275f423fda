#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"
#include "platform/sdk/TestAdOverlay.h"

namespace plat {

template <class T>
class ClassBuilder;
class UIText;

// The full-screen test ad itself (the root of the "UI/TestAd" template): the network's name,
// what kind of ad it is, for a rewarded video the seconds left, and the close button, which
// appears once the ad may be closed. Its clock is real time, like the network's own video.
class TestAdScreen : public Component {
    PLAT_COMPONENT(TestAdScreen, Component)
public:
    Handle<UIText> NetworkText;
    Handle<UIText> KindText;
    Handle<UIText> CountdownText;
    Handle<SceneObject> CloseButton;

    static void describe(ClassBuilder<TestAdScreen>& c);

    void Begin(TestAdOverlay::FullScreen ad, double closeAfter, double viewerClosesAt);
    // The close button's handler: closes the ad (ignored before the button is there).
    void OnClickClose();
    // Closes it now, close button or not (another ad is coming up).
    void Dismiss();

    bool rewarded() const { return m_ad.rewarded; }
    bool watched() const { return m_watched; }
    bool canClose() const;
    // Whether the profile's viewer would press close by now.
    bool viewerWantsClose() const { return canClose() && elapsed() >= m_viewerClosesAt; }
    double elapsed() const;

    void onUpdate() override;
    void onDestroy() override;

private:
    void Refresh();
    void End(); // once: the overlay hears that this ad is gone

    TestAdOverlay::FullScreen m_ad;
    double m_start = 0.0;
    double m_closeAfter = 0.0;
    double m_viewerClosesAt = 0.0;
    bool m_watched = false;
    bool m_closed = false;
    bool m_ended = false;
};

} // namespace plat
