/*
 * Shows the rating stars, sends a high rating to the store and moves the game on. A click on a
 * star runs StarCo, which lights the stars, pauses, opens the store page if the rating is high
 * enough and then calls GameSuccess. Closing calls GameSuccess directly, with no stars lit and no
 * store page.
 */
#include "rewards/hall/UIRate.h"

#include <string>

#include "core/play/GamePlay.h"
#include "platform/anim/StateAnimator.h"
#include "platform/input/BackButton.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/system/DeviceProfile.h"
#include "platform/system/UrlOpener.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(UIRate)

void UIRate::describe(plat::ClassBuilder<UIRate>& c) {
    c.field("Stars", &UIRate::Stars)
        .field("m_clicked", &UIRate::m_clicked)
        .method("OnClickStar", &UIRate::OnClickStar)
        .method("OnClickClose", &UIRate::OnClickClose);
}

void UIRate::onStart() {
    // The back button does what the pop-up's way out does, and nothing under the pop-up hears it.
    engine().service<plat::BackButton>().add(
        [this] {
            OnClickClose(); // "later"
            return true;
        },
        this);
    // The animators stay off until StarCo enables them one by one, so no star lights up by itself
    // at the start.
    for (auto& star : Stars)
        if (star) star->setEnabled(false);
}

std::string UIRate::StorePage() {
    const plat::DeviceProfile& device = plat::Engine::current().service<plat::DeviceProfile>();
    switch (device.platform()) {
    case plat::DevicePlatform::Android:
    case plat::DevicePlatform::WindowsEditor:
        return "https://play.google.com/store/apps/details?id=" + device.packageId();
    case plat::DevicePlatform::IPhone:
        return "itms-apps://itunes.apple.com/app/" + device.packageId();
    case plat::DevicePlatform::Desktop:
        break;
    }
    return "";
}

void UIRate::OnClickStar(int idx) {
    // One rating counts: without this a second click would start another StarCo, with its own
    // store page and GameSuccess.
    if (m_clicked) return;
    m_clicked = true;
    startRoutine(StarCo(idx), "StarCo");
}

plat::Routine UIRate::StarCo(int idx) {
    // idx is zero-based and included: idx 3 lights four stars in 0.8 s, and as 3 is above
    // LastLowRating, the store page follows 0.3 s later. An empty slot lights nothing but still
    // takes its 0.2 s.
    for (int i = 0; i <= idx && i < static_cast<int>(Stars.size()); ++i) {
        if (Stars[static_cast<size_t>(i)]) Stars[static_cast<size_t>(i)]->setEnabled(true);
        co_await plat::Seconds{StarStepSeconds};
    }
    co_await plat::Seconds{AfterStarsSeconds};
    if (idx > LastLowRating) {
        const std::string page = StorePage();
        if (!page.empty()) engine().service<plat::UrlOpener>().open(page);
    }
    if (GamePlay* play = GamePlay::Instance.get()) play->GameSuccess();
}

void UIRate::OnClickClose() {
    if (GamePlay* play = GamePlay::Instance.get()) play->GameSuccess();
}

} // namespace pipette
