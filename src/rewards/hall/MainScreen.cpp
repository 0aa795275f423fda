/*
 * Handles input on the hall: starting play, folding the settings panel and asking to quit.
 * ClickSetting and CloseSetting share two flags, one for the state the panel is in or heading for,
 * and one that blocks clicks until the animation's end event clears it. The back button handler
 * consults IsTopScreen before it requests the quit.
 */
#include "rewards/hall/MainScreen.h"

#include "core/play/GamePlay.h"
#include "framework/ui/UIManager.h"
#include "framework/utils/AnimationEvent.h"
#include "platform/anim/StateAnimator.h"
#include "platform/input/BackButton.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/QuitRequest.h"
#include "platform/widgets/UIRect.h"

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
    // Asked only while the hall is shown. A pop-up over it that keeps the press to itself has
    // answered first; one that lets it through does not make the game quit under it.
    engine().service<plat::BackButton>().add(
        [this] {
            if (!IsTopScreen()) return false;
            engine().service<plat::QuitRequest>().request("the player left the game with the back button on the hall");
            return true;
        },
        this);
}

bool MainScreen::IsTopScreen() {
    UIManager* ui = UIManager::Instance.get();
    if (!ui) return true;
    // Looks at the direct children of both layers; one counts as open when it is active, not
    // destroyed and carries a UIScreen. Without a UI manager the hall is taken to be on top.
    for (const plat::UIRect* layer : {ui->Popup.get(), ui->Top.get()}) {
        if (!layer) continue;
        for (const plat::Transform* t : layer->transform().children()) {
            const plat::SceneObject& o = t->object();
            if (!o.isDestroyed() && o.activeSelf() && o.getComponent<UIScreen>()) return false;
        }
    }
    return true;
}

void MainScreen::CloseSetting() {
    // Normalized time 1 jumps to the end of "Close", so the panel is shut without a visible fold.
    // The busy flag is cleared here as well, since a fold cut short may send no end event and
    // would leave the button blocked.
    if (SettingAnimator) SettingAnimator->play("Close", 0, 1.0f);
    m_settingClose = true;
    m_settingAniming = false;
}

void MainScreen::ClickSetting() {
    if (m_settingAniming) return;
    // Chosen before the flag flips: a closed panel plays "Open", and m_settingClose then turns
    // false.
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
