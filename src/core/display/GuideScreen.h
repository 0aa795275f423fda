#pragma once
#include <glm/glm.hpp>
#include <memory>

#include "core/display/TutorialSettings.h"
#include "framework/ui/UISingletonScreen.h"
#include "platform/render/Asset.h"

namespace plat {
class UIRect;
}

namespace pipette {

// The tutorial hand of the first levels: at the start of a level below level 4 that has a
// tutorial it points at the region to draw from, after the first draw it moves to the region to
// fill, and once the second region holds its colour it goes away: at once, in the frame the paint
// lands, so it never covers the praise that appears there or points at a finished region.
class GuideScreen : public UISingletonScreen<GuideScreen> {
    PLAT_COMPONENT(GuideScreen, UISingletonScreen<GuideScreen>)
public:
    // The hand positions were authored on this layout; the screen's is 720 x 1280.
    static constexpr glm::vec2 AuthoredLayout{1242.0f, 2688.0f};
    static constexpr glm::vec2 ScreenLayout{720.0f, 1280.0f};
    static constexpr int FirstLevelWithoutTutorial = 4;

    plat::Asset<::pipette::TutorialSettings> TutorialSettings;
    plat::Handle<plat::UIRect> Guide; // the hand
    glm::vec2 offset{0.0f};           // added to every converted hand position

    static void describe(plat::ClassBuilder<GuideScreen>& c);

    void Hide();
    void OnStartGame();
    void Next();
    void OnGameFinish();

    bool IsGuiding() const { return m_isGuiding; }
    int Step() const { return m_step; }
    const Tutorial* CurrentTutorial() const; // the one being guided, or none
    glm::vec2 ToScreenLayout(glm::vec2 authored) const;

    // Late, so a drop that matched region 1 during this frame's routines is seen before drawing.
    void onLateUpdate() override;

private:
    bool RegionOneMatched() const;
    void ShowGuideAt(glm::vec2 authored);
    void HideGuide();

    int m_tutorial = -1; // index into TutorialSettings->tutorials
    int m_step = 0;
    bool m_isGuiding = false;
};

} // namespace pipette
