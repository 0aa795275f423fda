#pragma once
#include <memory>

namespace pipette {

class LevelManager;
class SkinManager;
class User;
class EventManager;

// The static service locator: the four process-wide services, each built through its
// Singleton<T> on first access and cached here, and the module flags.
class Game {
public:
    static ::pipette::LevelManager& LevelManager();
    static ::pipette::SkinManager& SkinManager();
    static ::pipette::User& User();   // the first call loads the whole profile
    static ::pipette::EventManager& EventManager(); // the first call files the bus's handlers

    static inline bool IsAnalysisInited = false;
    static inline bool IsAdsInited = false;
    static bool IsAllModuleInited() { return IsAnalysisInited && IsAdsInited; }

    // Forgets every service (cache and singletons) and clears the flags, so the next access
    // builds each anew: a new world (a test, a headless run starting over) must not see a profile
    // read from another store.
    static void ResetServices();

private:
    static std::shared_ptr<::pipette::LevelManager> levelManager;
    static std::shared_ptr<::pipette::SkinManager> skinManager;
    static std::shared_ptr<::pipette::User> user;
    static std::shared_ptr<::pipette::EventManager> eventManager;
};

} // namespace pipette
