/*
 * Turns pointer events into clicks and tints. The pointer callbacks keep a pressed and an over
 * flag, and each change ends in refreshTint, which picks one colour for the target graphic. A
 * click arrives through onPointerClick or by the registered method name, and runs the content
 * handlers before the code listeners.
 */
#include "platform/widgets/UIButton.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIGraphic.h"

namespace plat {

PLAT_DEFINE_COMPONENT(UIButton)

void UIButton::describe(ClassBuilder<UIButton>& c) {
    c.field("Interactable", &UIButton::Interactable)
        .field("TargetGraphic", &UIButton::TargetGraphic)
        .field("NormalColor", &UIButton::NormalColor)
        .field("PressedColor", &UIButton::PressedColor)
        .field("DisabledColor", &UIButton::DisabledColor)
        .field("OnClick", &UIButton::OnClick)
        .method("Click", &UIButton::click);
}

UIGraphic* UIButton::targetGraphic() const {
    if (UIGraphic* g = TargetGraphic.get()) return g;
    return object().getComponent<UIGraphic>();
}

void UIButton::setInteractable(bool on) {
    Interactable = on;
    // Dropping the press means later drags of the same touch are ignored, even if the button
    // becomes interactable again before the release.
    if (!on) m_pressed = m_over = false;
    refreshTint();
}

void UIButton::refreshTint() {
    UIGraphic* g = targetGraphic();
    if (!g) return;
    if (!Interactable)
        g->setStateTint(DisabledColor);
    else if (m_pressed && m_over)
        g->setStateTint(PressedColor);
    else
        g->setStateTint(NormalColor);
}

void UIButton::onDisable() {
    m_pressed = m_over = false;
    refreshTint();
}

bool UIButton::isOver(const PointerEventData& e) const {
    // The hit object may be a child, such as a label, so the walk climbs the parents until it
    // meets the button's own object.
    for (SceneObject* o = e.hit.get(); o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr)
        if (o == &object()) return true;
    return false;
}

void UIButton::onPointerDown(const PointerEventData& e) {
    if (!Interactable) return;
    m_pressed = true;
    m_over = true;
    refreshTint();
}

void UIButton::onPointerDrag(const PointerEventData& e) {
    if (!m_pressed) return;
    m_over = isOver(e);
    refreshTint();
}

void UIButton::onPointerUp(const PointerEventData&) {
    m_pressed = m_over = false;
    refreshTint();
}

void UIButton::onPointerClick(const PointerEventData&) { click(); }

void UIButton::click() {
    if (!Interactable || !isActiveAndEnabled()) return;
    // Handlers may add listeners, change OnClick or destroy this button: walk copies.
    std::vector<UIButtonCall> calls = OnClick;
    std::string caller = "button " + object().path();
    for (const UIButtonCall& c : calls) c.invoke(caller);
    std::vector<Listener> listeners = m_listeners;
    for (const Listener& l : listeners) {
        if (l.owned) {
            auto owner = l.owner.lock();
            // Checked right before each call, so an owner destroyed by an earlier listener of the
            // same click is skipped too.
            if (!owner || !owner->alive) continue;
        }
        l.fn();
    }
}

int UIButton::addListener(std::function<void()> fn, const Component* owner) {
    // The owned flag is kept apart because an empty weak pointer cannot tell "no owner" from
    // "owner gone". Ids count up and are not reused after a removal.
    Listener l{m_nextListener++, std::move(fn), {}, owner != nullptr};
    if (owner) l.owner = owner->token();
    m_listeners.push_back(std::move(l));
    return m_listeners.back().id;
}

void UIButton::removeListener(int id) {
    for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it)
        if (it->id == id) {
            m_listeners.erase(it);
            return;
        }
}

} // namespace plat
