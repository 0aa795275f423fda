#pragma once
#include <string>
#include <vector>

#include "framework/ui/UISingletonScreen.h"

namespace plat {
class StateAnimator;
class UIImage;
class UIText;
} // namespace plat

namespace pipette {

// The level-solved pop-up: the level number, a cheering emoji drawn at random, and the next-level
// and try-again buttons. It never closes itself: entering play clears the pop-up layer.
//
// No flow of the game opens it today (a solved level goes to the coin reward); the screen
// manager's ShowSuccScreen does, at most one at a time.
class SuccScreen : public UISingletonScreen<SuccScreen> {
    PLAT_COMPONENT(SuccScreen, UISingletonScreen<SuccScreen>)
public:
    plat::Handle<plat::UIText> LevelText;
    plat::Handle<plat::UIImage> Emoji;
    std::vector<std::string> EmojiSprites; // sprite paths
    // Template wiring for the animations and buttons; the screen's code does not touch them.
    plat::Handle<plat::StateAnimator> Anim;
    plat::Handle<plat::SceneObject> TouchMask;
    plat::Handle<plat::SceneObject> BtnContinue1;
    plat::Handle<plat::SceneObject> BtnTryAgain;
    plat::Handle<plat::SceneObject> BtnContinue2;

    static void describe(plat::ClassBuilder<SuccScreen>& c);

    void ClickNextLevel();
    void OnClickTryAgain();
    void NextLevel();

    void onStart() override;
};

} // namespace pipette
