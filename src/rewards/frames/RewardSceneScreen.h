#pragma once
#include "ads/mediator/AdPlacement.h"
#include "framework/ui/UIScreen.h"
#include "platform/runtime/Routine.h"

namespace plat {
class StateAnimator;
}

namespace pipette {

// What the frame reward and the gift box share: a screen in an additive scene of its own that
// offers one rewarded video, shows its no-thanks button after two seconds, and leaves by closing
// its scene (the play controller brings the next level in once the scene is gone).
//
// On game time:
//   start       no-thanks hidden
//   2 s         no-thanks shows
//   get         the video; granted: the reward state plays and its end event, OnGetAnimFinished,
//               hands out the reward; refused, failed or given up: nothing changes, so the
//               player may try again or decline
//   no thanks   "Close" plays; CloseSeconds() later OnNextLevel: the interstitial when one is
//               due, then NextLevel() closes the scene
// A granted video or a press on no-thanks decides the screen: further presses of either button
// do nothing, so a reward is handed out once and a scene that is paying out is not closed early.
// A second press on get while the first video is still being asked for does nothing either.
class RewardSceneScreen : public UIScreen {
    PLAT_COMPONENT(RewardSceneScreen, UIScreen)
public:
    static constexpr float NothankAfterSeconds = 2.0f;

    plat::Handle<plat::StateAnimator> Anim;
    plat::Handle<plat::SceneObject> BtnCet; // the get button; wired in content only
    plat::Handle<plat::SceneObject> BtnNothank;

    static void describe(plat::ClassBuilder<RewardSceneScreen>& c);

    void OnClickGet();
    void OnClickNothank();
    void OnGetAnimFinished();
    void OnNextLevel();
    // Closes the screen's scene.
    virtual void NextLevel() = 0;

    bool Decided() const { return m_granted || m_declined; }
    bool Granted() const { return m_granted; }
    bool AskingVideo() const { return m_asking; }

    void onStart() override;

protected:
    virtual AdPlacement Placement() const = 0;
    virtual const char* RewardState() const = 0; // the animator state a granted video plays
    virtual float CloseSeconds() const = 0;      // from no-thanks to OnNextLevel
    // The analytics event of the screen: a granted video (true) or a decline (false).
    virtual void ReportClick(bool video, int level) const = 0;
    // Once, at the end of the reward state.
    virtual void HandOutReward() = 0;

private:
    plat::Routine NothankCo();
    void OnVideo(bool granted);
    void PlayState(const char* state);

    bool m_asking = false;
    bool m_granted = false;
    bool m_declined = false;
    bool m_rewarded = false;
};

} // namespace pipette
