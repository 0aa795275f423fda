/*
 * Lets the player switch sound and vibration while the game is paused. The stored user settings
 * decide what is drawn: onEnable shows them as finished poses, and a click changes one, refreshes
 * its sprite and then plays its animation. onStart stops game time and tells the play controller;
 * onDestroy starts time again and tells it of the closing, so destroying the pop-up's object is
 * enough to resume.
 */
#include "rewards/hall/SettingScreen.h"

#include "analytics/wrapper/GAWrapper.h"
#include "core/play/GamePlay.h"
#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "platform/anim/StateAnimator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/BackButton.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/widgets/UIImage.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(SettingScreen)

void SettingScreen::describe(plat::ClassBuilder<SettingScreen>& c) {
    c.field("VibratorAnim", &SettingScreen::VibratorAnim)
        .field("SoundAnim", &SettingScreen::SoundAnim)
        .field("VibratorImage", &SettingScreen::VibratorImage)
        .field("SoundImage", &SettingScreen::SoundImage)
        .field("VibratorOnSprite", &SettingScreen::VibratorOnSprite)
        .field("VibratorOffSprite", &SettingScreen::VibratorOffSprite)
        .field("SoundOnSprite", &SettingScreen::SoundOnSprite)
        .field("SoundOffSprite", &SettingScreen::SoundOffSprite)
        .method("OnClickSoundButton", &SettingScreen::OnClickSoundButton)
        .method("OnClickVibratorButton", &SettingScreen::OnClickVibratorButton)
        .method("OnClickClose", &SettingScreen::OnClickClose);
}

// A normalizedTime of 0 plays the change from its start; 1 shows the finished pose at once.
void SettingScreen::PlayState(plat::StateAnimator* anim, bool on, float normalizedTime) {
    if (anim) anim->play(on ? "On" : "Off", 0, normalizedTime);
}

void SettingScreen::onStart() {
    // The back button does what the pop-up's way out does, and nothing under the pop-up hears it.
    engine().service<plat::BackButton>().add(
        [this] {
            OnClickClose();
            return true;
        },
        this);
    engine().time().setTimeScale(0.0f);
    if (GamePlay* play = GamePlay::Instance.get()) play->OnOpenSettingScreen();
}

void SettingScreen::onDestroy() {
    // The scale goes to 1 outright; the value it had before onStart is not kept.
    engine().time().setTimeScale(1.0f);
    if (GamePlay* play = GamePlay::Instance.get()) play->OnCloseSettingScreen();
}

void SettingScreen::onEnable() {
    UpdateVibratorButton();
    UpdateSoundButton();
    User& user = Game::User();
    // The end poses: the toggles open showing the settings, without animating.
    PlayState(VibratorAnim.get(), user.VibratorEnable.Value(), 1.0f);
    PlayState(SoundAnim.get(), user.SoundEnable.Value(), 1.0f);
}

void SettingScreen::UpdateVibratorButton() {
    if (VibratorImage)
        VibratorImage->setSprite(Game::User().VibratorEnable.Value() ? VibratorOnSprite : VibratorOffSprite);
}

void SettingScreen::UpdateSoundButton() {
    const bool on = Game::User().SoundEnable.Value();
    // Besides the redraw, this brings the listener in line with the stored setting, so onEnable
    // applies a saved mute as well as showing it.
    engine().service<plat::AudioSystem>().setListenerVolume(on ? 1.0f : 0.0f);
    if (SoundImage) SoundImage->setSprite(on ? SoundOnSprite : SoundOffSprite);
}

void SettingScreen::ToggleSound() {
    plat::AudioSystem& audio = engine().service<plat::AudioSystem>();
    const float volume = audio.listenerVolume();
    // The exact comparisons work because this class sets the volume to exactly 0 or 1. At 0.5
    // neither branch runs and the stored setting stays, but UpdateSoundButton below then moves the
    // volume to 1 or 0 to match that setting.
    if (volume == 0.0f) {
        audio.setListenerVolume(1.0f);
        Game::User().SoundEnable.Value(true);
    } else if (volume == 1.0f) {
        audio.setListenerVolume(0.0f);
        Game::User().SoundEnable.Value(false);
    }
    UpdateSoundButton();
    GAWrapper::DE_Sound();
}

void SettingScreen::ToggleVibrator() {
    BoolAttrValue& enable = Game::User().VibratorEnable;
    enable.Value(!enable.Value());
    UpdateVibratorButton();
    GAWrapper::DE_Vibrate();
}

void SettingScreen::OnClickSoundButton() {
    ToggleSound();
    // The setting is read after the toggle, so the animation runs towards the new state.
    PlayState(SoundAnim.get(), Game::User().SoundEnable.Value(), 0.0f);
}

void SettingScreen::OnClickVibratorButton() {
    ToggleVibrator();
    PlayState(VibratorAnim.get(), Game::User().VibratorEnable.Value(), 0.0f);
}

void SettingScreen::OnClickClose() { engine().destroy(&object()); }

} // namespace pipette
