#pragma once
#include <vector>

#include "framework/ui/UIScreen.h"

namespace plat {
class StateAnimator;
}

namespace pipette {

// The five-star rating prompt of level 25. A star lights the stars up to it one by one; four or
// five stars then open the app's store page. Whether rated or closed, the prompt hands over to
// the success sequence, which clears it with the other pop-ups.
//
// After OnClickStar(idx), on game time:
//   0, 0.2, ... 0.2 * idx s   star i's animator is enabled (it lights up)
//   0.2 * (idx + 1) + 0.3 s   store page if idx > 2; GamePlay.GameSuccess()
class UIRate : public UIScreen {
    PLAT_COMPONENT(UIRate, UIScreen)
public:
    static constexpr float StarStepSeconds = 0.2f;
    static constexpr float AfterStarsSeconds = 0.3f;
    static constexpr int LastLowRating = 2; // stars 0..2 (one to three stars) open no store page

    std::vector<plat::Handle<plat::StateAnimator>> Stars;

    static void describe(plat::ClassBuilder<UIRate>& c);

    void OnClickStar(int idx);
    void OnClickClose();

    bool Clicked() const { return m_clicked; }
    // The app's store page on this device, or "" where the game has none to offer.
    static std::string StorePage();

    void onStart() override;

private:
    plat::Routine StarCo(int idx);
    bool m_clicked = false;
};

} // namespace pipette
