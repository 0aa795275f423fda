/*
 * Runs the display over a level in play: level number, progress bar with its region marks, and the
 * reset, settings and skin buttons. The click handlers are registered by name and pass the work on
 * to GamePlay and UIManager. OnGameStart() and OnGameFinished() bracket a level; the first
 * rebuilds the marks from GamePlay's current level, so that level must be in place before the
 * call. Late in each frame the screen's bottom edge is fitted to the banner.
 */
#include "core/display/GameScreen.h"

#include <string>

#include "ads/banner/UIBanner.h"
#include "ads/mediator/Ads.h"
#include "analytics/wrapper/GAWrapper.h"
#include "core/level/Level.h"
#include "core/play/GamePlay.h"
#include "framework/ui/ObjectCopy.h"
#include "framework/ui/UIManager.h"
#include "platform/anim/StateAnimator.h"
#include "platform/base/Log.h"
#include "platform/input/BackButton.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Engine.h"
#include "platform/tween/TweenHelpers.h"
#include "platform/widgets/UIImage.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(GameScreen)

void GameScreen::describe(plat::ClassBuilder<GameScreen>& c) {
    c.field("LevelText", &GameScreen::LevelText)
        .field("ProgressBar", &GameScreen::ProgressBar)
        .field("SegStartPos", &GameScreen::SegStartPos)
        .field("SegEndPos", &GameScreen::SegEndPos)
        .field("SegRoot", &GameScreen::SegRoot)
        .field("SegPrefab", &GameScreen::SegPrefab)
        .field("Anim", &GameScreen::Anim)
        .field("ResetAnim", &GameScreen::ResetAnim)
        .field("Finish", &GameScreen::Finish)
        .field("SkipButton", &GameScreen::SkipButton)
        .method("OnClickReset", &GameScreen::OnClickReset)
        .method("OnClickSetting", &GameScreen::OnClickSetting)
        .method("OnClickSkin", &GameScreen::OnClickSkin)
        .method("ShowFinishButton", &GameScreen::ShowFinishButton);
}

void GameScreen::onCreate() {
    SetLevel(1);
    if (ProgressBar) ProgressBar->setFillAmount(0.0f);
    // With nothing over the level the back button pauses the game; a pop-up over it answers
    // first, and outside play the press is not ours.
    engine().service<plat::BackButton>().add(
        [] {
            GamePlay* play = GamePlay::Instance.get();
            UIManager* ui = UIManager::Instance.get();
            if (!play || !ui || !play->IsGameState()) return false;
            ui->ShowPausedScreen();
            return true;
        },
        this);
}

void GameScreen::onLateUpdate() { MakeRoomForBanner(); }

// Gives 0 when the play, the banner's object or its UIBanner component is missing, so the screen
// then keeps its full height.
float GameScreen::ReservedBannerHeight() {
    GamePlay* play = GamePlay::Instance.get();
    plat::SceneObject* holder = play ? play->UIBanner.get() : nullptr;
    const UIBanner* banner = holder ? holder->getComponent<UIBanner>() : nullptr;
    return banner ? banner->ReservedHeight() : 0.0f;
}

void GameScreen::MakeRoomForBanner() {
    plat::UIRect* own = object().getComponent<plat::UIRect>();
    if (!own) return;
    const float reserved = ReservedBannerHeight();
    // Written only on a change, so an unchanged banner costs a comparison per frame. A reserved
    // height of 100 lifts the bottom edge to 100, and it drops back once the height is 0 again.
    if (own->offsetMin().y != reserved) own->setOffsetMin({own->offsetMin().x, reserved});
}

void GameScreen::SetLevel(int lv) {
    if (LevelText) LevelText->setText(std::to_string(lv));
}

void GameScreen::SetProgresss(float p, bool smooth) {
    plat::UIImage* bar = ProgressBar.get();
    if (!bar) return;
    // A tween still running would go on writing the fill and undo the new value, so it is ended
    // before a direct set as well as before a new tween.
    plat::killTweens(*bar);
    if (!smooth) {
        bar->setFillAmount(p);
        return;
    }
    // Starts from the fill now on show, so a new target given halfway carries on from there
    // without a jump. The bar is also named as the tween's owner, which is how the kill above
    // finds it on the next call.
    plat::tweenFloat([bar] { return bar->fillAmount(); }, [bar](float v) { bar->setFillAmount(v); }, p,
                     SmoothProgressSeconds, *bar);
}

// The last argument of play() is the starting point in the animation: 0 runs it from the
// beginning, 1 goes straight to its end. m_first is cleared only when Anim is there to play.
void GameScreen::Show() {
    if (!Anim) return;
    if (m_first) {
        // The screen starts on display: the first showing only puts it in its end pose.
        Anim->play("Enter", 0, 1.0f);
        m_first = false;
    } else {
        Anim->play("Enter", 0, 0.0f);
    }
}

void GameScreen::Hide() {
    if (Anim) Anim->play("Exit", 0, 0.0f);
}

void GameScreen::HideSkipButton() {
    if (!SkipButton) return;
    // Reached by class and method name, so the skip button's header is not needed here. Renaming
    // either one means changing these strings too, as the compiler will not notice.
    if (plat::Component* skip = SkipButton->getComponent("SkipButton")) skip->callMethod("Hide");
}

void GameScreen::OnGameStart() {
    if (Finish) Finish->setActive(false);
    HideSkipButton();
    if (ResetAnim) ResetAnim->setTrigger("StartGame");
    UpdateSegs();
}

void GameScreen::OnGameFinished() {
    if (Finish) Finish->setActive(false);
    HideSkipButton();
    // Drops a StartGame trigger the animator has not used yet, which could otherwise fire after
    // the level is over.
    if (ResetAnim) ResetAnim->resetTrigger("StartGame");
}

void GameScreen::PlayResetNotify() {
    if (ResetAnim) ResetAnim->play("Notify", 0, 0.0f);
}

void GameScreen::ShowFinishButton() {
    if (Finish) Finish->setActive(true);
}

// Rebuilds the marks from nothing. The old ones go before the checks below, so an early return or
// a missing level leaves an empty bar and not the last level's marks.
void GameScreen::UpdateSegs() {
    for (auto& seg : m_segs)
        if (seg) engine().destroy(seg.get());
    m_segs.clear();
    // The prefab is itself an object that could show, so it is hidden and each copy is switched on
    // once it is in position.
    if (SegPrefab) SegPrefab->object().setActive(false);
    if (!SegPrefab || !SegRoot || !SegStartPos || !SegEndPos) return;

    GamePlay* play = GamePlay::Instance.get();
    Level* level = play ? play->Level.get() : nullptr;
    const int n = level ? level->NeedPaintFloorCount : 0;
    const glm::vec2 from = SegStartPos->anchoredPosition(), to = SegEndPos->anchoredPosition();
    // n regions cut the bar into n equal parts: marks at 1/n ... (n-1)/n, none for one region.
    for (int i = 1; i < n; ++i) {
        plat::SceneObject* seg = ObjectCopy::Copy(SegPrefab->object(), &SegRoot->transform());
        if (!seg) break;
        // With n = 4, from.x = 0 and to.x = 400, the marks land at x = 100, 200 and 300.
        if (auto* rect = seg->getComponent<plat::UIRect>())
            rect->setAnchoredPosition(from + (to - from) * (static_cast<float>(i) / static_cast<float>(n)));
        seg->setActive(true);
        m_segs.push_back(seg->handle());
    }
}

// Starts the level over and goes back into play. Without a GamePlay nothing is reset, though an
// interstitial may already have been asked for.
void GameScreen::OnClickReset() {
    plat::Log::info("reset game");
    // The reset goes ahead at once; the interstitial, when one is due, plays over the new start.
    if (Ads* ads = Ads::Instance; ads && ads->CanPlayInterstitial())
        ads->ShowInterstitial([](bool isReqSucc, bool, Advertiser) {
            // The instance is looked up again because the answer may come after this call has
            // returned. Only a successful request is reported as played.
            if (isReqSucc && Ads::Instance) Ads::Instance->PlayedInterstitialAds();
        });
    GamePlay* play = GamePlay::Instance.get();
    if (!play) return;
    // Reported before ResetGame(), with the level number as it stood at the click.
    GAWrapper::PE_ResetClick(play->CurrentLevel);
    ++play->ResetCount;
    play->ResetGame();
    play->EnterGameState();
    if (ResetAnim) ResetAnim->play("Retry", 0, 0.0f);
}

void GameScreen::OnClickSetting() {
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowSettingScreen();
}

void GameScreen::OnClickSkin() {
    // Comes before the check below, so a click that opens no shop is reported too.
    GAWrapper::DE_Shop();
    // Over a level in play only: after a solved level the reward screens clear the pop-up layer,
    // which would take the shop away in the middle of a purchase.
    GamePlay* play = GamePlay::Instance.get();
    UIManager* ui = UIManager::Instance.get();
    if (play && play->IsGameState() && ui) ui->ShowShopScreen();
}

} // namespace pipette
