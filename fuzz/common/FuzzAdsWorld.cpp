/*
 * Drives the ad mediator inside a private engine, one frame at a time on the caller's thread. A
 * profile goes into the engine's SDK service first. `start` then creates the components and keeps
 * the mediator pointer that `showEveryAd` uses without a check, so it has to come before that
 * call.
 */
#include "FuzzAdsWorld.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "FuzzGame.h"
#include "ads/mediator/AdPlacement.h"
#include "ads/mediator/Ads.h"
#include "analytics/wrapper/GAWrapper.h"
#include "app/GameSession.h"
#include "framework/profile/Game.h"
#include "platform/runtime/SceneObject.h"
#include "platform/sdk/SdkProfile.h"
#include "platform/sdk/TestAdOverlay.h"

namespace pipette::fuzz {

bool FuzzAdsWorld::loadProfile(const std::string& file) { return m_engine.service<plat::SdkProfile>().loadFile(file); }

void FuzzAdsWorld::setProfile(const nlohmann::json& profile) { m_engine.service<plat::SdkProfile>().set(profile); }

const nlohmann::json& FuzzAdsWorld::shippedProfile() {
    // With exceptions turned off, a missing or malformed file yields a discarded JSON value
    // instead of a throw, and that value is kept for the whole process.
    static const nlohmann::json profile = [] {
        std::ifstream in(std::string(PIPETTE_DEFAULT_CONTENT) + "/" + plat::SdkProfile::kDefaultResource);
        return nlohmann::json::parse(in, nullptr, false);
    }();
    return profile;
}

Ads& FuzzAdsWorld::start() {
    registerGame();
    // The locator's services must not carry a profile over from the previous input.
    Game::ResetServices();
    stepLikeHeadless(m_engine);
    m_engine.service<plat::TestAdOverlay>().setAutoViewer(true);
    m_engine.createObject("GAWrapper")->addComponent<GAWrapper>();
    m_ads = m_engine.createObject("Ads")->addComponent<Ads>();
    return *m_ads;
}

void FuzzAdsWorld::frames(int n) {
    for (int i = 0; i < n; ++i) m_engine.runFrame();
}

void FuzzAdsWorld::showEveryAd(double seconds) {
    const AdCallback ignore = [](bool, bool, Advertiser) {};
    m_ads->ShowBanner(ignore);
    if (m_ads->CanPlayInterstitial()) m_ads->ShowInterstitial(ignore);
    for (AdPlacement p : m_ads->rewardedVideoPlacements) {
        // Placements that are not ready are skipped. The frame after each one lets the engine
        // advance before the next request.
        if (m_ads->IsRewardedVideoReady(p)) m_ads->ShowRewardedVideo(ignore, p);
        frames(1);
    }
    // The division is cut to whole frames, and these come on top of the one frame already run per
    // placement. The banner stays requested until they are over.
    frames(static_cast<int>(seconds / GameSession::kHeadlessFrameStep));
    m_ads->HideBanner();
}

} // namespace pipette::fuzz
