#pragma once
#include "framework/ui/UIScreen.h"
#include "platform/input/PointerTarget.h"

namespace plat {
class SceneObject;
class StateAnimator;
} // namespace plat

namespace pipette {

class AnimationEvent;

// The hall, shown before play: a press anywhere on it starts the level, and its settings button
// folds a small panel out and back in, one animation at a time. The fold-out is closed whenever
// the screen is switched on or off. The hall is the game's first screen, so the back button on it
// leaves the game, as it leaves an app on a phone; only while nothing is open over it.
class MainScreen : public UIScreen, public plat::PointerTarget {
    PLAT_COMPONENT(MainScreen, UIScreen)
public:
    plat::Handle<plat::SceneObject> Guide;
    plat::Handle<plat::StateAnimator> SettingAnimator; // states "Open" and "Close"
    plat::Handle<AnimationEvent> SettingAnimEvent;     // tells when a fold-out animation ends
    bool NeedClickToStart = true;

    static void describe(plat::ClassBuilder<MainScreen>& c);

    void ClickSetting();
    void CloseSetting();

    bool IsSettingClosed() const { return m_settingClose; }
    bool IsSettingAnimating() const { return m_settingAniming; }
    // No pop-up screen stands over the hall (under the screen manager's pop-up or top layer).
    static bool IsTopScreen();

    void onCreate() override;
    void onEnable() override { CloseSetting(); }
    void onDisable() override { CloseSetting(); }
    void onPointerDown(const plat::PointerEventData& e) override;

private:
    bool m_settingClose = true;
    bool m_settingAniming = false;
};

} // namespace pipette
