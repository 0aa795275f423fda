/*
 * Keeps the height of the strip reserved for the banner in step with Ads::BannerHeight. Both
 * ResetSize overloads lead to a routine that calls UpdateSize a frame later, and UpdateSize writes
 * the rectangle that ReservedHeight reads back.
 */
#include "ads/banner/UIBanner.h"

#include <cmath>
#include <exception>

#include "ads/mediator/Ads.h"
#include "platform/base/Log.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/sdk/AdNetworkSdk.h"
#include "platform/widgets/UIRect.h"

namespace pipette {

namespace {
constexpr float kSmallBannerPoints = 35.0f;
float orOne(float s) { return std::fabs(s) < 0.0001f ? 1.0f : s; }
} // namespace

PLAT_DEFINE_COMPONENT(UIBanner)

void UIBanner::describe(plat::ClassBuilder<UIBanner>& c) {
    c.field("rectTransform", &UIBanner::rectTransform)
        .method("ResetSize", static_cast<void (UIBanner::*)()>(&UIBanner::ResetSize))
        .method("UpdateSize", &UIBanner::UpdateSize);
}

void UIBanner::onCreate() {
    // A strip set up without a reference lays out its own rectangle.
    if (!rectTransform)
        if (plat::UIRect* own = object().getComponent<plat::UIRect>()) rectTransform = own->handle<plat::UIRect>();
}

float UIBanner::GetDeviceScale() {
    try {
        return plat::Engine::current().service<plat::AdNetworkSdk>().displayScale();
    } catch (const std::exception& e) {
        plat::Log::error(std::string("UIBanner: no display scale: ") + e.what());
        return 1.0f;
    }
}

void UIBanner::ResetSize(int /*pd*/) {
    const float s = GetDeviceScale();
    // At a scale of 2 this stores 70; a scale of practically zero counts as 1 and stores 35.
    Ads::BannerHeight = std::fabs(s) < 0.0001f ? kSmallBannerPoints : kSmallBannerPoints * s;
    ResetSize();
}

void UIBanner::ResetSize() {
    if (!object().activeInHierarchy()) return;
    // Stopping the pending routine first leaves a single layout to run when several requests come
    // in one frame.
    stopRoutine("ResetSizeCo");
    startRoutine(ResetSizeCo(), "ResetSizeCo");
}

plat::Routine UIBanner::ResetSizeCo() {
    co_await plat::NextFrame{};
    UpdateSize();
}

void UIBanner::UpdateSize() {
    plat::UIRect* rect = rectTransform.get();
    if (!rect) return;
    const float s = orOne(GetDeviceScale());
    // BannerHeight is already scaled, so only the margins are multiplied: 70 at scale 2 with
    // margins totalling 4 gives 78.
    const float h = Ads::BannerHeight + s * (Ads::BannerTopMargin + Ads::BannerBottomMargin);
    rect->setSizeDelta({rect->sizeDelta().x, h});
    // Raising the strip by half its height puts the lower edge of a centre-pivoted rectangle on
    // its anchor.
    rect->setAnchoredPosition({0.0f, h * 0.5f});
}

float UIBanner::ReservedHeight() const {
    const plat::UIRect* rect = rectTransform.get();
    return rect && object().activeInHierarchy() ? rect->sizeDelta().y : 0.0f;
}

} // namespace pipette
