#include "rewards/hall/MainScreen.h"

#include "core/play/GamePlay.h"
#include "framework/utils/AnimationEvent.h"
#include "platform/anim/StateAnimator.h"
#include "platform/runtime/ClassBuilder.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(MainScreen)

void MainScreen::describe(plat::ClassBuilder<MainScreen>& c) {
    c.field("Guide", &MainScreen::Guide)
        .field("SettingAnimator", &MainScreen::SettingAnimator)
        .field("SettingAnimEvent", &MainScreen::SettingAnimEvent)
        .field("NeedClickToStart", &MainScreen::NeedClickToStart)
        .method("ClickSetting", &MainScreen::ClickSetting)
        .method("CloseSetting", &MainScreen::CloseSetting);
}

void MainScreen::onCreate() {
    if (SettingAnimEvent) SettingAnimEvent->onAnimFinished.Add([this] { m_settingAniming = false; }, token());
}

void MainScreen::CloseSetting() {
    if (SettingAnimator) SettingAnimator->play("Close", 0, 1.0f);
    m_settingClose = true;
    m_settingAniming = false;
}

void MainScreen::ClickSetting() {
    if (m_settingAniming) return;
    if (SettingAnimator) SettingAnimator->play(m_settingClose ? "Open" : "Close", 0, 0.0f);
    m_settingClose = !m_settingClose;
    m_settingAniming = true;
}

void MainScreen::onPointerDown(const plat::PointerEventData&) {
    GamePlay* play = GamePlay::Instance.get();
    if (!play) return;
    play->ResetGame();
    play->EnterGameState();
}

} // namespace pipette
