#pragma once
#include <vector>

#include "app/BotHand.h"

namespace plat {
class SceneObject;
}

namespace pipette {

class ShopScreen;

// The bot's visit to the skin shop, asked for with Request(). While a level is in play it
// presses the game screen's brush button, buys a random skin on a page whose price the coins
// cover (the page on show first, else the other one, turning to it), waits for the roulette,
// picks an owned skin other than the one the roulette chose (when the page has one) and
// closes the shop. Each step is one press of the hand; the shop's own animations are waited
// out between them. With too few coins for either page it only looks, picks and leaves.
//
// What a purchase takes is written into the hand's ledger as a negative payment of the screen
// "shop", so the ledger still adds up to the coins the player has.
class ShopDriver : public ScreenDriver {
public:
    static constexpr int kSettleFrames = 20;   // the shop's pop-up animation is over by then
    static constexpr int kGiveUpFrames = 1800; // a visit that has not ended by then is dropped

    struct Visit {
        int level = 0;
        int page = -1;    // the page bought on; -1 when the coins covered neither
        int paid = 0;     // coins the purchase took
        int won = 0;      // the skin the roulette unlocked
        int selected = 0; // the skin picked afterwards; 0 when there was none to pick
        bool closed = false;
    };

    const char* name() const override { return "shop"; }
    // One more visit; asking during a visit changes nothing.
    void Request();
    // A visit is asked for or under way.
    bool Wanted() const { return m_phase != Phase::Idle; }
    // True while the visit is under way: from the press on the brush button until the shop has
    // closed. Before that (no level in play yet) it leaves the frame to others.
    bool step(BotHand& hand) override;
    const std::vector<Visit>& Visits() const { return m_visits; }

private:
    enum class Phase { Idle, Opening, Settling, Turning, Buying, Rolling, Selecting, Sweeping, Closing };
    bool open(BotHand& hand);
    bool press(BotHand& hand, plat::SceneObject* target);
    void choosePage(ShopScreen& shop, BotHand& hand);
    void pick(ShopScreen& shop, BotHand& hand);
    void finish(const char* why);
    void enter(Phase phase, int frame);
    static int PriceOf(const ShopScreen& shop, int page);

    Phase m_phase = Phase::Idle;
    int m_since = 0;     // frame the phase began
    int m_requested = 0; // frame of the request
    int m_pressedAt = -1; // frame of the last press
    bool m_closePressed = false;
    int m_coinsBefore = 0;
    bool m_sawBusy = false;
    Visit m_visit;
    std::vector<Visit> m_visits;
};

} // namespace pipette
