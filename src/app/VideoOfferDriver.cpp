/*
 * Takes a video offer screen through its states one frame at a time, with look() supplying what is
 * on show and the kept fields deciding whether to wait, press or decline.
 */
#include "app/VideoOfferDriver.h"

namespace pipette {

bool VideoOfferDriver::step(BotHand& hand) {
    Offer offer;
    if (!look(hand, offer)) {
        m_screen = {};
        return false;
    }
    const int frame = hand.frame();
    if (m_screen.get() != offer.screen) {
        m_screen = offer.screen->handle<plat::Component>();
        m_seenAt = frame;
        m_wasAsking = false;
        m_tries = 0;
        m_take = hand.takeOffer();
    }
    if (offer.asking) {
        m_wasAsking = true;
        return true;
    }
    if (m_wasAsking) {
        m_wasAsking = false;
        m_answeredAt = frame;
    }
    if (offer.decided || hand.holding() || frame - m_seenAt < SettleFrames) return true;
    if (m_take && m_tries < VideoTries) {
        // The first try skips this wait. With RetryFrames at 60, an answer noticed in frame 200
        // allows the next press in frame 260.
        if (m_tries > 0 && frame - m_answeredAt < RetryFrames) return true;
        if (hand.press(offer.video)) ++m_tries;
        return true;
    }
    hand.press(offer.decline); // refused while it is still hidden; tried again next frame
    return true;
}

} // namespace pipette
