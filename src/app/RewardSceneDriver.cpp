/*
 * Presents the reward screen found in the engine to the base driver as an Offer, and records a
 * gift box's coins along the way.
 */
#include "app/RewardSceneDriver.h"

#include "platform/runtime/Engine.h"
#include "rewards/frames/GiftBoxScreen.h"
#include "rewards/frames/RewardAds.h"

namespace pipette {

bool RewardSceneDriver::look(BotHand& hand, Offer& out) {
    RewardSceneScreen* screen = hand.engine().findComponent<RewardSceneScreen>();
    if (!screen) return false;
    out.screen = screen;
    out.video = screen->BtnCet.get();
    out.decline = screen->BtnNothank.get();
    out.asking = screen->AskingVideo();
    out.decided = screen->Decided();
    auto* gift = dynamic_cast<GiftBoxScreen*>(screen);
    // look() can meet the same granted box again; the kept handle stops a second record.
    if (gift && gift->Granted() && m_paidFor.get() != gift) {
        m_paidFor = gift->handle<plat::Component>();
        hand.recordPaid(RewardAds::CurrentLevel(), "GiftBox", gift->Coins());
    }
    return true;
}

} // namespace pipette
