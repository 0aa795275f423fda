#pragma once
#include "platform/runtime/Component.h"
#include "platform/runtime/Handle.h"

namespace plat {
template <class T>
class ClassBuilder;
class SceneObject;
} // namespace plat

namespace pipette {

// The bottom bar's offer to skip the level for a rewarded video. While a level is played it
// asks twice a second whether a skip video is ready and shows or hides its button; a press
// hides it for at least two seconds. A video watched to its reward stores the next level number
// and starts that level: the skipped level gets no success sequence and no coin reward.
//
// The component sits on the bar's slot, which stays active so it keeps polling; `Button` is the
// child that shows. The game screen hides it (by name, "Hide") at level start and end.
class SkipButton : public plat::Component {
    PLAT_COMPONENT(SkipButton, plat::Component)
public:
    static constexpr double PressPauseSeconds = 2.0;
    static constexpr double CheckIntervalSeconds = 0.5;

    plat::Handle<plat::SceneObject> Button;
    bool EnableSkip = false; // the template switches it on; off, the check never touches the button
    int StartShowLevel = 3;

    static void describe(plat::ClassBuilder<SkipButton>& c);

    void OnClickSkip();
    void Hide();
    // A press has asked for a video that has not reported back yet.
    bool WaitingForVideo() const { return m_waitingForVideo; }

    void onUpdate() override;

private:
    void CheckVideo();
    void SetShown(bool shown);

    double m_lastClickSkipTime = 0.0;
    double m_lastCheckVideoTime = 0.0;
    bool m_waitingForVideo = false;
};

} // namespace pipette
