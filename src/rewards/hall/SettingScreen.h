#pragma once
#include <string>

#include "framework/ui/UIScreen.h"

namespace plat {
class StateAnimator;
class UIImage;
} // namespace plat

namespace pipette {

// The settings pop-up: sound and vibration toggles, each with an "On"/"Off" animation and
// sprite. Game time stands still from the frame after it opens until it is destroyed, so its
// animators run on real time.
//
// Sound is the listener volume: the toggle flips it between exactly 0 and 1 and stores the new
// setting; a volume somewhere between is left alone (the button is still redrawn from the stored
// setting and the event still reported).
class SettingScreen : public UIScreen {
    PLAT_COMPONENT(SettingScreen, UIScreen)
public:
    plat::Handle<plat::StateAnimator> VibratorAnim;
    plat::Handle<plat::StateAnimator> SoundAnim;
    plat::Handle<plat::UIImage> VibratorImage;
    plat::Handle<plat::UIImage> SoundImage;
    std::string VibratorOnSprite;
    std::string VibratorOffSprite;
    std::string SoundOnSprite;
    std::string SoundOffSprite;

    static void describe(plat::ClassBuilder<SettingScreen>& c);

    void OnClickSoundButton();
    void OnClickVibratorButton();
    void OnClickClose();
    void ToggleSound();
    void ToggleVibrator();
    void UpdateSoundButton();
    void UpdateVibratorButton();

    void onStart() override;
    void onEnable() override;
    void onDestroy() override;

private:
    static void PlayState(plat::StateAnimator* anim, bool on, float normalizedTime);
};

} // namespace pipette
