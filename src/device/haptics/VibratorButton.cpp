/*
 * Keeps a button's image in step with the vibration setting. The sprite is chosen on enable, on
 * start and after each toggle, from the setting itself, so the component holds no copy that could
 * go stale.
 */
#include "device/haptics/VibratorButton.h"

#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIButton.h"
#include "platform/widgets/UIImage.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(VibratorButton)

void VibratorButton::describe(plat::ClassBuilder<VibratorButton>& c) {
    c.field("img", &VibratorButton::img)
        .field("onSprite", &VibratorButton::onSprite)
        .field("offSprite", &VibratorButton::offSprite)
        .method("ToggleVibrator", &VibratorButton::ToggleVibrator);
}

void VibratorButton::onStart() {
    ShowState();
    if (auto* button = object().getComponent<plat::UIButton>()) button->addListener([this] { ToggleVibrator(); }, this);
}

void VibratorButton::ShowState() {
    if (img) img->setSprite(Game::User().VibratorEnable.Value() ? onSprite : offSprite);
}

void VibratorButton::ToggleVibrator() {
    BoolAttrValue& enable = Game::User().VibratorEnable;
    // Value(bool) has updated the setting by the time it returns, so ShowState reads the new one:
    // from true, this stores 0 and offSprite is shown.
    enable.Value(!enable.Value());
    ShowState();
}

} // namespace pipette
