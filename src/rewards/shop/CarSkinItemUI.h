#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Component.h"

namespace plat {
class StateAnimator;
class UIImage;
} // namespace plat

namespace pipette {

class CarSkinInfo;

// One cell of the shop: the skin's icon (or the locked picture while the player does not own
// it), a selection frame, the roulette's highlight and the unlock effect. The shop gives it its
// skin with Setup and hears its taps through onClick.
class CarSkinItemUI : public plat::Component {
    PLAT_COMPONENT(CarSkinItemUI, plat::Component)
public:
    plat::Handle<plat::UIImage> Icon;
    std::string UnlockSprite; // sprite path shown while the skin is locked
    plat::Handle<plat::SceneObject> BgSelect;
    plat::Handle<plat::SceneObject> BgRandoming;
    plat::Handle<plat::StateAnimator> Anim; // the unlock effect, state "Play"
    std::shared_ptr<CarSkinInfo> Data;
    std::function<void(CarSkinItemUI*)> onClick;

    static void describe(plat::ClassBuilder<CarSkinItemUI>& c);

    void Setup(std::shared_ptr<CarSkinInfo> data);
    void RefreshIcon();
    void SetSelect(bool b);
    void SetRandoming(bool b);
    void PlayunlockAnim();
    void OnClick();

    bool IsUnlocked() const;
    int SkinId() const;

    void onStart() override;
};

} // namespace pipette
