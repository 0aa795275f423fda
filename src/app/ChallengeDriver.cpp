/*
 * Turns the challenge pop-up on screen into an Offer for the base driver: its two buttons, looked
 * up by path, and its two state flags. Without a pop-up the offer stays untouched.
 */
#include "app/ChallengeDriver.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "rewards/frames/ChallengeScreen.h"

namespace pipette {

namespace {
// Null when nothing lies at that path.
plat::SceneObject* button(ChallengeScreen& screen, const char* path) {
    plat::Transform* t = screen.transform().find(path);
    return t ? &t->object() : nullptr;
}
} // namespace

bool ChallengeDriver::look(BotHand& hand, Offer& out) {
    ChallengeScreen* screen = hand.engine().findComponent<ChallengeScreen>();
    if (!screen) return false;
    out.screen = screen;
    out.video = button(*screen, "Panel/BtnPaint");
    out.decline = button(*screen, "Panel/BtnNext");
    out.asking = screen->AskingVideo();
    out.decided = screen->Decided();
    return true;
}

} // namespace pipette
