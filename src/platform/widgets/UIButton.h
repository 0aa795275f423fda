#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/input/PointerTarget.h"
#include "platform/runtime/Component.h"
#include "platform/widgets/UIButtonCall.h"

namespace plat {

template <class T>
class ClassBuilder;
class UIGraphic;

// A tappable element: a press on it followed by a release over it again clicks it, which runs
// the content's OnClick handlers (methods by name) and then the listeners added in code. While
// it is not interactable it still takes the pointer (nothing behind it gets the tap) but never
// clicks. Its look is a tint on the target graphic (the graphic on the same object unless set):
// NormalColor, PressedColor while held with the pointer over it, DisabledColor while not
// interactable.
class UIButton : public Component, public PointerTarget {
    PLAT_COMPONENT(UIButton, Component)
public:
    bool Interactable = true;
    Handle<UIGraphic> TargetGraphic;
    glm::vec4 NormalColor{1.0f};
    glm::vec4 PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<UIButtonCall> OnClick;

    static void describe(ClassBuilder<UIButton>& c);

    bool interactable() const { return Interactable; }
    void setInteractable(bool on);
    bool isPressed() const { return m_pressed; }
    UIGraphic* targetGraphic() const;

    // Runs the handlers now, as a tap would; ignored while not interactable or inactive.
    void click();
    // A code listener; with an owner it is skipped once the owner is destroyed.
    int addListener(std::function<void()> fn, const Component* owner = nullptr);
    void removeListener(int id);
    void removeAllListeners() { m_listeners.clear(); }

    void onCreate() override { refreshTint(); }
    void onEnable() override { refreshTint(); }
    void onDisable() override;
    void onFieldsLoaded() override { refreshTint(); }

    void onPointerDown(const PointerEventData& e) override;
    void onPointerDrag(const PointerEventData& e) override;
    void onPointerUp(const PointerEventData& e) override;
    void onPointerClick(const PointerEventData& e) override;

private:
    struct Listener {
        int id;
        std::function<void()> fn;
        std::weak_ptr<LifeToken> owner;
        bool owned;
    };
    void refreshTint();
    bool isOver(const PointerEventData& e) const;
    std::vector<Listener> m_listeners;
    int m_nextListener = 1;
    bool m_pressed = false; // a press is held on this button
    bool m_over = false;    // ... and the pointer is over it
};

} // namespace plat
