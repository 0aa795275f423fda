/*
 * Splits a press in two: a driver's press() sends the pointer down, and releaseHeld(), which
 * AutoplayBot::step calls before the drivers on a later frame, sends it up. m_holding joins the
 * halves and refuses a second press meanwhile. Offer answers and the coin ledger are kept here
 * too.
 */
#include "app/BotHand.h"

#include "platform/input/PointerRouter.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIRect.h"

namespace pipette {

BotHand::BotHand(plat::Engine& engine, OfferPolicy policy, unsigned seed)
    : m_engine(engine), m_policy(policy), m_random(seed) {}

bool BotHand::press(plat::SceneObject* target) {
    return target && target->activeInHierarchy() ? press(target->getComponent<plat::UIRect>()) : false;
}

bool BotHand::press(plat::UIRect* target) {
    if (!target || m_holding || !m_router || !target->isActiveAndEnabled()) return false;
    // Kept so that the release lands where the press did, even if the widget has since moved or
    // gone.
    m_point = target->screenCenter();
    m_router->down(m_point);
    m_holding = true;
    return true;
}

bool BotHand::releaseHeld(plat::PointerRouter& router) {
    m_router = &router;
    if (!m_holding) return false;
    router.up(m_point);
    m_holding = false;
    return true;
}

bool BotHand::takeOffer() {
    switch (m_policy) {
    case OfferPolicy::Accept: return true;
    case OfferPolicy::Decline: return false;
    // Only this case advances the generator.
    case OfferPolicy::Random: return std::uniform_int_distribution<int>(0, 1)(m_random) == 1;
    }
    return false;
}

void BotHand::recordPaid(int level, const std::string& screen, int coins) {
    m_payments.push_back({level, screen, coins});
}

int BotHand::coinsPaid() const {
    // Purchases count as negative payments: 50 and -30 sum to 20.
    int sum = 0;
    for (const Payment& p : m_payments) sum += p.coins;
    return sum;
}

int BotHand::frame() const { return m_engine.time().frameCount(); }

// Matches exact lowercase words; on failure `out` keeps its value.
bool BotHand::parsePolicy(const std::string& text, OfferPolicy& out) {
    if (text == "accept") out = OfferPolicy::Accept;
    else if (text == "decline") out = OfferPolicy::Decline;
    else if (text == "random") out = OfferPolicy::Random;
    else return false;
    return true;
}

} // namespace pipette
