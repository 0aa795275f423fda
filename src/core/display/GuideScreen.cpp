/*
 * Moves the tutorial hand between two points. The start of a level picks a tutorial by the level
 * object's name and shows the first point; the first call to Next moves the hand to the second,
 * and after that the hand is hidden once the level's second region matches. The index, the step
 * and the guiding flag carry this state between calls, so Next does nothing until OnStartGame has
 * found a tutorial.
 */
#include "core/display/GuideScreen.h"

#include "core/level/Level.h"
#include "core/level/PaintFloor.h"
#include "core/play/GamePlay.h"
#include "platform/content/Template.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIRect.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(GuideScreen)

void GuideScreen::describe(plat::ClassBuilder<GuideScreen>& c) {
    c.field("TutorialSettings", &GuideScreen::TutorialSettings)
        .field("Guide", &GuideScreen::Guide)
        .field("offset", &GuideScreen::offset)
        .method("Hide", &GuideScreen::Hide)
        .method("OnStartGame", &GuideScreen::OnStartGame)
        .method("Next", &GuideScreen::Next)
        .method("OnGameFinish", &GuideScreen::OnGameFinish);
}

// The axes scale separately before offset is added: with a zero offset, authored (0, -513) gives y
// = -513 / 2688 * 1280, about -244.3.
glm::vec2 GuideScreen::ToScreenLayout(glm::vec2 authored) const {
    return authored / AuthoredLayout * ScreenLayout + offset;
}

const Tutorial* GuideScreen::CurrentTutorial() const {
    if (!TutorialSettings || m_tutorial < 0 || m_tutorial >= static_cast<int>(TutorialSettings->tutorials.size()))
        return nullptr;
    return &TutorialSettings->tutorials[static_cast<size_t>(m_tutorial)];
}

void GuideScreen::ShowGuideAt(glm::vec2 authored) {
    if (!Guide) return;
    Guide->setAnchoredPosition(ToScreenLayout(authored));
    Guide->object().setActive(true);
}

void GuideScreen::HideGuide() {
    if (Guide) Guide->object().setActive(false);
}

void GuideScreen::OnStartGame() {
    m_tutorial = -1;
    GamePlay* play = GamePlay::Instance.get();
    Level* level = play ? play->Level.get() : nullptr;
    if (play && level && TutorialSettings && play->CurrentLevel < FirstLevelWithoutTutorial) {
        const std::string& levelName = level->object().name();
        const auto& tutorials = TutorialSettings->tutorials;
        // rfind from position 0 is a prefix test, so text after the template's name in the
        // object's name does not prevent a match. The first matching entry wins.
        for (size_t i = 0; i < tutorials.size(); ++i)
            if (tutorials[i].level && levelName.rfind(tutorials[i].level->name(), 0) == 0) {
                m_tutorial = static_cast<int>(i);
                m_isGuiding = true;
                m_step = 0;
                ShowGuideAt(tutorials[i].tutorialStep1);
                return;
            }
    }
    m_isGuiding = false;
    HideGuide();
}

void GuideScreen::Next() {
    const Tutorial* tutorial = CurrentTutorial();
    if (!m_isGuiding || !tutorial) return;
    // The step stays at 1 after this branch, so later calls go on to the match check below.
    if (m_step == 0) {
        ShowGuideAt(tutorial->tutorialStep2);
        ++m_step;
        return;
    }
    if (RegionOneMatched()) HideGuide();
}

bool GuideScreen::RegionOneMatched() const {
    GamePlay* play = GamePlay::Instance.get();
    Level* level = play ? play->Level.get() : nullptr;
    // The second region of a tutorial level is the one the hand sends the paint to.
    return level && level->paintFloors.size() > 1 && level->paintFloors[1] && level->paintFloors[1]->IsMatch;
}

void GuideScreen::onLateUpdate() {
    UISingletonScreen<GuideScreen>::onLateUpdate();
    // The dropper calls Next after its return move, so this check is what hides the hand earlier.
    if (m_isGuiding && m_step > 0 && Guide && Guide->object().activeSelf() && RegionOneMatched()) HideGuide();
}

void GuideScreen::OnGameFinish() {
    m_isGuiding = false;
    HideGuide();
}

void GuideScreen::Hide() { HideGuide(); }

} // namespace pipette
