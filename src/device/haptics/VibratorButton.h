#pragma once
#include <string>

#include "platform/runtime/Component.h"

namespace plat {
class UIImage;
}

namespace pipette {

// An on/off toggle for the vibration setting, on a button: a click flips User.VibratorEnable
// (stored at once) and the image shows onSprite or offSprite to match.
class VibratorButton : public plat::Component {
    PLAT_COMPONENT(VibratorButton, plat::Component)
public:
    plat::Handle<plat::UIImage> img;
    std::string onSprite;
    std::string offSprite;

    static void describe(plat::ClassBuilder<VibratorButton>& c);

    void ToggleVibrator();

    void onEnable() override { ShowState(); }
    void onStart() override;

private:
    void ShowState();
};

} // namespace pipette
