#pragma once
#include <vector>

#include "framework/ui/UIScreen.h"
#include "platform/runtime/Handle.h"

namespace plat {
class SceneObject;
class StateAnimator;
class UIImage;
class UIRect;
class UIText;
} // namespace plat

namespace pipette {

// The heads-up display while a level is played: the level number, the progress bar cut into one
// segment per region to paint, the reset button with its animations, the settings and skin
// buttons, and the slot of the skip button. The play controller drives it; it lives for the
// whole run and rebuilds its segment marks at every level start.
//
// Animators: Anim plays "Enter" / "Exit" for the whole screen; ResetAnim has the trigger
// "StartGame" (set while a level runs) and the states "Notify" (draws the eye to the button)
// and "Retry" (played when pressed).
class GameScreen : public UIScreen {
    PLAT_COMPONENT(GameScreen, UIScreen)
public:
    plat::Handle<plat::UIText> LevelText;
    plat::Handle<plat::UIImage> ProgressBar;
    plat::Handle<plat::UIRect> SegStartPos;
    plat::Handle<plat::UIRect> SegEndPos;
    plat::Handle<plat::UIRect> SegRoot;
    plat::Handle<plat::UIRect> SegPrefab; // one segment mark, kept hidden
    plat::Handle<plat::StateAnimator> Anim;
    plat::Handle<plat::StateAnimator> ResetAnim;
    plat::Handle<plat::SceneObject> Finish;
    // Where the skip button sits; its "SkipButton" component is told to hide at level start and end.
    plat::Handle<plat::SceneObject> SkipButton;

    static constexpr float SmoothProgressSeconds = 0.2f;

    static void describe(plat::ClassBuilder<GameScreen>& c);

    void SetLevel(int lv);
    void SetProgresss(float p, bool smooth);
    void SetScore(int) {} // the puzzle keeps no score on screen
    void Show();
    void Hide();
    void OnGameStart();
    void OnGameFinished();
    void PlayResetNotify();
    void UpdateSegs();
    void ShowFinishButton();
    void OnClickReset();
    void OnClickSetting();
    void OnClickSkin();

    const std::vector<plat::Handle<plat::SceneObject>>& Segs() const { return m_segs; }
    // The height of the banner strip at the bottom of the screen now, in UI units (0 while none
    // shows); what lies at the bottom of a screen keeps above it.
    static float ReservedBannerHeight();

    void onCreate() override;
    void onLateUpdate() override;

private:
    void HideSkipButton();
    // While the banner strip is showing, the screen's rectangle ends at its top, so the bottom
    // bar (anchored to the screen's bottom edge, and animated relative to it) sits above it.
    void MakeRoomForBanner();

    std::vector<plat::Handle<plat::SceneObject>> m_segs;
    bool m_first = true;
};

} // namespace pipette
