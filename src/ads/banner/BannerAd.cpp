#include "ads/banner/BannerAd.h"

#include "ads/mediator/Ads.h"
#include "analytics/wrapper/GAWrapper.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(BannerAd)

BannerAd* BannerAd::Instance = nullptr;

void BannerAd::describe(plat::ClassBuilder<BannerAd>& c) {
    c.method("Require", &BannerAd::Require).method("RefreshVideoNetBanner", &BannerAd::RefreshVideoNetBanner);
}

void BannerAd::onCreate() {
    if (Instance && Instance != this) {
        m_duplicate = true;
        engine().destroy(&object());
        return;
    }
    object().keepAcrossLoads();
    Instance = this;
}

void BannerAd::onStart() {
    if (m_duplicate) return;
    // With ads switched off remotely at start-up the run never asks for a banner.
    if (GAWrapper::ShowAd()) callLater("Require", FirstRequestSeconds);
}

void BannerAd::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BannerAd::Require() {
    if (!Ads::Instance) return;
    // The mediator may outlive or be outlived by the keeper; a late answer must not reach a
    // keeper that is gone.
    plat::Handle<BannerAd> self = handle<BannerAd>();
    Ads::Instance->ShowBanner([self](bool succ, bool reward, Advertiser ad) {
        if (BannerAd* keeper = self.get()) keeper->Callback(succ, reward, ad);
    });
}

void BannerAd::Callback(bool succ, bool /*reward*/, Advertiser ad) {
    if (!succ) {
        cancelCall("Require");
        callLater("Require", RetrySeconds);
        return;
    }
    if (ad == Advertiser::VideoNetAd) callLater("RefreshVideoNetBanner", RefreshSeconds);
}

void BannerAd::RefreshVideoNetBanner() {
    if (Ads::Instance) Ads::Instance->HideBanner();
    callLater("Require", RetrySeconds);
}

} // namespace pipette
