#include "core/display/GoalCard.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/Transform.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(GoalCard)

void GoalCard::describe(plat::ClassBuilder<GoalCard>& c) { c.field("HeldScale", &GoalCard::HeldScale); }

void GoalCard::onPointerDown(const plat::PointerEventData&) {
    if (m_held) return; // a second finger on a held card changes nothing
    m_held = true;
    plat::Transform& t = transform();
    m_siblingIndex = t.siblingIndex();
    // Later siblings are drawn later: the last one is on top.
    if (t.parent()) t.setSiblingIndex(t.parent()->childCount() - 1);
    t.setLocalScale(glm::vec3(HeldScale, HeldScale, 1.0f));
}

void GoalCard::onPointerUp(const plat::PointerEventData&) { Release(); }

void GoalCard::Release() {
    if (!m_held) return;
    m_held = false;
    transform().setSiblingIndex(m_siblingIndex);
    transform().setLocalScale(glm::vec3(1.0f));
}

} // namespace pipette
