/*
 * Runs one full-screen ad on real time, from Begin() until it is closed or destroyed. Each update
 * refreshes the texts and the close button, reports the video as watched once its length has
 * passed, and presses close itself when the automatic viewer would. A press, Dismiss() and
 * destruction from outside all lead to End(), which tells the overlay once; onClosed runs only for
 * the first two.
 */
#include "platform/sdk/TestAdScreen.h"

#include <cmath>
#include <utility>

#include "platform/input/BackButton.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIText.h"

namespace plat {

PLAT_DEFINE_COMPONENT(TestAdScreen)

void TestAdScreen::describe(ClassBuilder<TestAdScreen>& c) {
    c.field("NetworkText", &TestAdScreen::NetworkText)
        .field("KindText", &TestAdScreen::KindText)
        .field("CountdownText", &TestAdScreen::CountdownText)
        .field("CloseButton", &TestAdScreen::CloseButton)
        .method("OnClickClose", &TestAdScreen::OnClickClose);
}

void TestAdScreen::Begin(TestAdOverlay::FullScreen ad, double closeAfter, double viewerClosesAt) {
    m_ad = std::move(ad);
    m_start = engine().time().realTime();
    m_closeAfter = closeAfter;
    m_viewerClosesAt = viewerClosesAt;
    if (NetworkText) NetworkText->setText(m_ad.network);
    if (KindText) KindText->setText(m_ad.rewarded ? "Rewarded video" : "Interstitial");
    // Nothing under an ad hears the back button: the ad closes only by its own button.
    engine().service<BackButton>().add([] { return true; }, this);
    Refresh();
}

double TestAdScreen::elapsed() const { return engine().time().realTime() - m_start; }

// The microsecond of slack absorbs the rounding of real time summed from frame steps.
bool TestAdScreen::canClose() const { return !m_closed && elapsed() + 1e-6 >= m_closeAfter; }

void TestAdScreen::Refresh() {
    const double t = elapsed();
    if (!m_watched && t + 1e-6 >= m_ad.seconds) {
        m_watched = true;
        if (m_ad.onWatched) m_ad.onWatched();
    }
    if (CloseButton && CloseButton->activeSelf() != canClose()) CloseButton->setActive(canClose());
    if (!CountdownText) return;
    // Rounding up shows the seconds still to go: a 3 second video reads 3 at 0.5 s and 2 at 1.0 s.
    // The subtracted microsecond keeps a clock that falls a hair short of 1.0 from still reading
    // 3.
    if (!m_ad.rewarded)
        CountdownText->setText("");
    else if (m_watched)
        CountdownText->setText("Reward earned");
    else
        CountdownText->setText("Reward in " + std::to_string(static_cast<int>(std::ceil(m_ad.seconds - t - 1e-6))));
}

void TestAdScreen::onUpdate() {
    if (m_closed) return;
    Refresh();
    if (engine().service<TestAdOverlay>().autoViewer() && viewerWantsClose()) OnClickClose();
}

void TestAdScreen::OnClickClose() {
    if (!canClose()) return;
    // From here canClose() is false, so a second press does nothing. The callback is moved out
    // because this component may not outlive destroy(), and it runs last, after the overlay has
    // been told.
    m_closed = true;
    std::function<void()> closed = std::move(m_ad.onClosed);
    End();
    engine().destroy(&object());
    if (closed) closed();
}

void TestAdScreen::onDestroy() { End(); }

void TestAdScreen::End() {
    if (m_ended) return;
    m_ended = true;
    if (TestAdOverlay* overlay = engine().findService<TestAdOverlay>()) overlay->closed(*this);
}

} // namespace plat

namespace plat {

void TestAdScreen::Dismiss() {
    // With no minimum time left, canClose() holds for an ad not closed yet; an interstitial 0.5 s
    // old would otherwise refuse until 2 s.
    m_closeAfter = 0.0;
    OnClickClose();
}

} // namespace plat
