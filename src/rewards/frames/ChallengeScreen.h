#pragma once
#include "framework/ui/UIScreen.h"

namespace pipette {

// The challenge offer: a pop-up over a level whose row is marked as a challenge, opened by the
// play controller once the level is in place. "Paint it" plays a rewarded video (placement
// Challenge) and, granted, closes the pop-up so the challenge is played; "next" skips it: the
// interstitial if one is due, then the stored level number goes one past the challenge and the
// next level slides in. A refused or failed video leaves the offer up, to try again or skip.
// Once granted or skipped, further presses do nothing; a second press on "paint it" while its
// video is still being asked for does nothing either.
class ChallengeScreen : public UIScreen {
    PLAT_COMPONENT(ChallengeScreen, UIScreen)
public:
    static void describe(plat::ClassBuilder<ChallengeScreen>& c);

    void OnClickPaint();
    void OnClickNext();
    // Skips the challenge: LevelNum + 1, the camera slide, GamePlay.NextLevel().
    void NextLevel();

    bool Decided() const { return m_decided; }

    void onCreate() override;
    bool AskingVideo() const { return m_asking; }

private:
    void OnVideo(bool granted);

    bool m_asking = false;
    bool m_decided = false;
};

} // namespace pipette
