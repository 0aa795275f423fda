/*
 * Fills in the offer that VideoOfferDriver::step works from, reading the skin reward screen afresh
 * on every call.
 */
#include "app/SkinRewardDriver.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "rewards/skinreward/SkinReward.h"

namespace pipette {

bool SkinRewardDriver::look(BotHand& hand, Offer& out) {
    SkinReward* screen = hand.engine().findComponent<SkinReward>();
    if (!screen) return false;
    // Found by its path under the screen; when the path leads nowhere the offer carries a null
    // video button.
    plat::Transform* get = screen->transform().find("Panel/BtnGet");
    out.screen = screen;
    out.video = get ? &get->object() : nullptr;
    out.decline = screen->BtnCancel.get();
    out.asking = screen->AskingVideo();
    out.decided = screen->Ended();
    return true;
}

} // namespace pipette
