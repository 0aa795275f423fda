#pragma once
#include <glm/glm.hpp>
#include <random>
#include <string>
#include <vector>

namespace plat {
class Engine;
class PointerRouter;
class SceneObject;
class UIRect;
} // namespace plat

namespace pipette {

// How the bot answers an offer that costs a rewarded video (or a bid it could turn down).
enum class OfferPolicy { Accept, Decline, Random };

// The bot's finger on the reward screens: one press at a time, the release a frame later, and
// a ledger of the coins each screen paid, as the bot saw them on the screen.
class BotHand {
public:
    BotHand(plat::Engine& engine, OfferPolicy policy, unsigned seed);

    plat::Engine& engine() { return m_engine; }
    OfferPolicy policy() const { return m_policy; }

    // Starts a press on the rect's centre; false (and nothing pressed) when the object has no
    // rect, is hidden, or a press is already held.
    bool press(plat::SceneObject* target);
    bool press(plat::UIRect* target);
    bool holding() const { return m_holding; }
    // Called once per input phase before anything else: lets go of a held press.
    bool releaseHeld(plat::PointerRouter& router);
    void setRouter(plat::PointerRouter* router) { m_router = router; }

    // Accept and Decline answer the same every time; Random draws from the run's seed.
    bool takeOffer();

    struct Payment {
        int level = 0;
        std::string screen;
        int coins = 0;
    };
    void recordPaid(int level, const std::string& screen, int coins);
    const std::vector<Payment>& payments() const { return m_payments; }
    int coinsPaid() const;

    // The engine's frame count; drivers use it to let a screen's animation settle before a press.
    int frame() const;

    static bool parsePolicy(const std::string& text, OfferPolicy& out);

private:
    plat::Engine& m_engine;
    OfferPolicy m_policy;
    std::mt19937 m_random;
    plat::PointerRouter* m_router = nullptr;
    bool m_holding = false;
    glm::vec2 m_point{0.0f};
    std::vector<Payment> m_payments;
};

// One kind of screen the bot knows how to get through. The bot asks each driver in turn, every
// frame while no level is being played; the first that acts takes the frame.
class ScreenDriver {
public:
    virtual ~ScreenDriver() = default;
    virtual const char* name() const = 0;
    // True when the driver's screen is up (whether or not it pressed anything this frame).
    virtual bool step(BotHand& hand) = 0;
};

} // namespace pipette
