/*
 * On start, hooks a click listener to the UIButton on the same object, if there is one; each click
 * finds the AudioManager afresh and stays silent without one.
 */
#include "device/audio/ButtonSound.h"

#include "device/audio/AudioManager.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIButton.h"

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
