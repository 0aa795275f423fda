#pragma once
#include "app/BotHand.h"
#include "app/ShopDriver.h"

namespace plat {
class Engine;
}

namespace pipette {

// One visit to the skin shop on its own (--shop-visit): a hand and a ShopDriver of its own, fed
// from the pointer router's input phase every frame. The visit is asked for at once and happens
// as soon as a level is in play. A bot started after it is done has the game to itself.
class ShopVisit {
public:
    // A headless run without --frames stops once the visit is done, or after this many frames.
    static constexpr int kMaxFrames = ShopDriver::kGiveUpFrames + 1800;

    explicit ShopVisit(plat::Engine& engine);
    ~ShopVisit();
    ShopVisit(const ShopVisit&) = delete;
    ShopVisit& operator=(const ShopVisit&) = delete;

    bool done() const { return !m_driver.Wanted(); }
    // Done, and the shop was opened and closed by the driver.
    bool succeeded() const { return done() && !m_driver.Visits().empty() && m_driver.Visits().back().closed; }
    const ShopDriver& driver() const { return m_driver; }
    const BotHand& hand() const { return m_hand; }

private:
    plat::Engine& m_engine;
    BotHand m_hand;
    ShopDriver m_driver;
    int m_feeder = 0;
};

} // namespace pipette
