#pragma once
#include "app/BotHand.h"
#include "platform/runtime/Component.h"

namespace pipette {

// The bot in front of a screen that offers a rewarded video and a way to decline it (the frame
// reward, the gift box, the challenge). Once the screen has settled it asks the hand whether to
// take the offer: taken, it presses the video button, and again after a refused or failed video
// up to VideoTries times, then declines; declined, it waits for the decline button to show and
// presses it. The video itself is the bot's to watch (it comes first in the bot's frame).
//
// Per frame while the screen is up:
//   settling   SettleFrames after it came up
//   asking     the screen waits for the mediator's answer: nothing
//   retrying   RetryFrames after a video that granted nothing
//   pressing   the video button (taken) or the decline button once it is visible
//   decided    the screen plays out its reward or its way out: nothing
class VideoOfferDriver : public ScreenDriver {
public:
    static constexpr int SettleFrames = 30;
    static constexpr int RetryFrames = 60;
    static constexpr int VideoTries = 3;

    bool step(BotHand& hand) final;

protected:
    // What the driver sees of its screen this frame.
    struct Offer {
        plat::Component* screen = nullptr;
        plat::SceneObject* video = nullptr;
        plat::SceneObject* decline = nullptr;
        bool asking = false;  // a video was asked for and has not answered yet
        bool decided = false; // granted or declined: the screen goes its way alone
    };
    // False when the screen is not up.
    virtual bool look(BotHand& hand, Offer& out) = 0;

private:
    plat::Handle<plat::Component> m_screen; // empty once that screen is gone
    int m_seenAt = 0;
    int m_answeredAt = 0;
    bool m_wasAsking = false;
    bool m_take = false;
    int m_tries = 0;
};

} // namespace pipette
