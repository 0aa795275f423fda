/*
 * Puts full-screen ads and banners on screen from templates, and holds the game still while a
 * full-screen ad is up. Opening an ad closes the one before it, makes a new screen, saves and
 * zeroes the time scale and listener volume, and hands the ad over to that screen. The screen
 * reports back through closed() when it ends, which gives the saved values back. The banner is one
 * object, made at the first show and switched on and off after that.
 */
#include "platform/sdk/TestAdOverlay.h"

#include <utility>

#include "platform/audio/AudioSystem.h"
#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/content/Template.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/sdk/SdkProfile.h"
#include "platform/sdk/TestAdScreen.h"
#include "platform/widgets/UICanvas.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"

namespace plat {

namespace {

SceneObject* makeFrom(Engine& engine, const char* path) {
    auto prefab = engine.service<Resources>().load<Template>(path);
    SceneObject* object = prefab ? prefab->instantiate(engine) : nullptr;
    if (!object) {
        Log::error(std::string("[ads sdk] no test ad template ") + path);
        return nullptr;
    }
    object->keepAcrossLoads();
    return object;
}

} // namespace

const AdViewer& TestAdOverlay::viewer() {
    if (!m_viewerLoaded) {
        m_viewerLoaded = true;
        m_viewer = AdViewer::fromJson(m_engine.service<SdkProfile>().section("viewer"));
    }
    return m_viewer;
}

TestAdScreen* TestAdOverlay::current() const { return m_current.get(); }

void TestAdOverlay::open(FullScreen ad) {
    if (TestAdScreen* old = current()) {
        Log::warning("[ads sdk] a test ad came up over another one; the old one is closed");
        // Dismiss ends the old hold through closed(), so holdGame below starts a new one from the
        // restored scale and volume. The old ad's onClosed also runs inside this call, before the
        // new screen is made.
        old->Dismiss();
    }
    SceneObject* object = makeFrom(m_engine, kAdTemplate);
    TestAdScreen* screen = object ? object->getComponent<TestAdScreen>() : nullptr;
    if (!screen) {
        // Nothing to show: the ad ends at once, so the network's close still comes.
        if (object) m_engine.destroy(object);
        if (ad.onClosed) ad.onClosed();
        return;
    }
    ++m_opened;
    const double closeAfter = ad.rewarded ? 0.0 : kInterstitialCloseSeconds;
    const double viewerAt = viewer().closeAt(ad.rewarded, ad.seconds, closeAfter, ad.watches);
    m_current = screen->handle<TestAdScreen>();
    holdGame();
    screen->Begin(std::move(ad), closeAfter, viewerAt);
}

void TestAdOverlay::closed(const TestAdScreen& screen) {
    // A screen destroyed from outside reads as gone already.
    TestAdScreen* current = m_current.get();
    // A screen that is no longer the current one must not wake the game under the ad that replaced
    // it.
    if (!current || current == &screen) releaseGame();
}

void TestAdOverlay::holdGame() {
    // A second hold would save the zeros set by the first as the values to restore.
    if (m_holding) return;
    m_holding = true;
    GameTime& time = m_engine.time();
    m_timeScaleBefore = time.timeScale();
    time.setTimeScale(0.0f);
    AudioSystem& audio = m_engine.service<AudioSystem>();
    m_volumeBefore = audio.listenerVolume();
    audio.setListenerVolume(0.0f);
}

void TestAdOverlay::releaseGame() {
    if (!m_holding) return;
    m_holding = false;
    GameTime& time = m_engine.time();
    // Zero is taken to mean that nothing else has touched the scale since the hold. With 0.5
    // saved, a scale still at 0 goes back to 0.5, while one set to 2 during the ad stays 2; the
    // volume follows the same rule.
    if (time.timeScale() == 0.0f) time.setTimeScale(m_timeScaleBefore);
    AudioSystem& audio = m_engine.service<AudioSystem>();
    if (audio.listenerVolume() == 0.0f) audio.setListenerVolume(m_volumeBefore);
}

void TestAdOverlay::showBanner(int serial, const std::string& network, glm::vec2 pixels) {
    if (!m_banner)
        if (SceneObject* made = makeFrom(m_engine, kBannerTemplate)) m_banner = made->handle();
    SceneObject* root = m_banner.get();
    if (!root) return;
    m_bannerSerial = serial;
    root->setActive(true);
    Transform* strip = root->transform().find("Strip");
    const UICanvas* canvas = root->getComponent<UICanvas>();
    // The size arrives in screen pixels but the rect is measured in canvas units: 960 x 150 pixels
    // on a canvas scaled by 3 become 320 x 50.
    if (strip && canvas)
        if (UIRect* rect = strip->object().getComponent<UIRect>()) rect->setSizeDelta(pixels / canvas->scaleFactor());
    if (Transform* label = root->transform().find("Strip/Label"))
        if (UIText* text = label->object().getComponent<UIText>()) text->setText("Test banner - " + network);
}

void TestAdOverlay::hideBanner(int serial) {
    if (SceneObject* root = m_banner.get(); root && serial == m_bannerSerial) root->setActive(false);
}

SceneObject* TestAdOverlay::banner() const {
    SceneObject* root = m_banner.get();
    return root && root->activeSelf() ? root : nullptr;
}

} // namespace plat
