/*
 * When the component starts beside a UIButton, it adds a click listener that looks up the current
 * AudioManager and does nothing if there is none.
 */
#include "device/ButtonSound.h"

#include "device/AudioManager.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIButton.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(ButtonSound)

void ButtonSound::onStart() {
    if (auto* button = object().getComponent<plat::UIButton>())
        button->addListener(
            [] {
                if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonSound();
            },
            this);
}

} // namespace pipette
