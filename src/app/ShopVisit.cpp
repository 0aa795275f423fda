/*
 * Runs one shop visit by stepping a ShopDriver from a pointer router feeder, registered on
 * construction and removed on destruction.
 */
#include "app/ShopVisit.h"

#include "platform/input/PointerRouter.h"
#include "platform/runtime/Engine.h"

namespace pipette {

ShopVisit::ShopVisit(plat::Engine& engine) : m_engine(engine), m_hand(engine, OfferPolicy::Accept, 0) {
    m_driver.Request();
    m_feeder = engine.service<plat::PointerRouter>().addFeeder([this](plat::PointerRouter& router, int) {
        m_hand.releaseHeld(router);
        m_driver.step(m_hand);
    });
}

ShopVisit::~ShopVisit() {
    // The feeder captures this, so it must not outlive the object.
    if (plat::PointerRouter* router = m_engine.findService<plat::PointerRouter>()) router->removeFeeder(m_feeder);
}

} // namespace pipette
