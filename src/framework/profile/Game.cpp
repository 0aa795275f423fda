/*
 * Builds the four services on first use and hands out references to them. Each is held twice, by
 * its Singleton and by the cache slot here, and ResetServices lets go of both.
 */
#include "framework/profile/Game.h"

#include "core/play/LevelManager.h"
#include "framework/events/EventManager.h"
#include "framework/profile/Singleton.h"
#include "framework/profile/User.h"
#include "rewards/skins/SkinManager.h"

namespace pipette {

std::shared_ptr<LevelManager> Game::levelManager;
std::shared_ptr<SkinManager> Game::skinManager;
std::shared_ptr<User> Game::user;
std::shared_ptr<EventManager> Game::eventManager;

namespace {
template <class T>
T& cached(std::shared_ptr<T>& slot) {
    if (!slot) {
        // The slot is filled only after the constructor returns, so a service must not ask for
        // itself through Game while being built: it would find the slot empty and start another
        // build.
        Singleton<T>::Create();
        slot = Singleton<T>::Instance();
    }
    return *slot;
}
} // namespace

LevelManager& Game::LevelManager() { return cached(levelManager); }
SkinManager& Game::SkinManager() { return cached(skinManager); }
User& Game::User() { return cached(user); }
EventManager& Game::EventManager() { return cached(eventManager); }

// References obtained earlier from the accessors do not keep a service alive and must not be used
// after this.
void Game::ResetServices() {
    levelManager.reset();
    skinManager.reset();
    user.reset();
    eventManager.reset();
    // Inside Game the bare names mean the accessor functions, hence the full qualification of the
    // classes.
    Singleton<::pipette::LevelManager>::Destroy();
    Singleton<::pipette::SkinManager>::Destroy();
    Singleton<::pipette::User>::Destroy();
    Singleton<::pipette::EventManager>::Destroy();
    IsAnalysisInited = false;
    IsAdsInited = false;
}

} // namespace pipette
