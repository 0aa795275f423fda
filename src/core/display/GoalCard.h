#pragma once
#include "platform/input/PointerTarget.h"
#include "platform/runtime/Component.h"

namespace plat {
template <class T>
class ClassBuilder;
} // namespace plat

namespace pipette {

// The card under the settings button that shows the finished picture. It is part of the
// interface, so a press on it never reaches the touch surface behind (that would move the
// dropper under the buttons); while held it shows the picture HeldScale times larger, grown
// from its own pivot and drawn above its neighbours, and goes back on release.
class GoalCard : public plat::Component, public plat::PointerTarget {
    PLAT_COMPONENT(GoalCard, plat::Component)
public:
    float HeldScale = 2.5f;

    static void describe(plat::ClassBuilder<GoalCard>& c);

    bool IsHeld() const { return m_held; }

    void onPointerDown(const plat::PointerEventData& e) override;
    void onPointerUp(const plat::PointerEventData& e) override;
    void onDisable() override { Release(); }

private:
    void Release();

    bool m_held = false;
    int m_siblingIndex = 0; // where the card sits among its neighbours when not held
};

} // namespace pipette
