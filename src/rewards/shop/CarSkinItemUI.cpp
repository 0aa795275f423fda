/*
 * Draws one shop cell from its CarSkinInfo and passes taps on to the shop. Setup sets the icon,
 * selection and highlight together; after that the owner calls the single setters, and must call
 * RefreshIcon itself once the skin is unlocked.
 */
#include "rewards/shop/CarSkinItemUI.h"

#include "framework/profile/Game.h"
#include "platform/anim/StateAnimator.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIImage.h"
#include "rewards/skins/CarSkinInfo.h"
#include "rewards/skins/SkinManager.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(CarSkinItemUI)

void CarSkinItemUI::describe(plat::ClassBuilder<CarSkinItemUI>& c) {
    c.field("Icon", &CarSkinItemUI::Icon)
        .field("UnlockSprite", &CarSkinItemUI::UnlockSprite)
        .field("BgSelect", &CarSkinItemUI::BgSelect)
        .field("BgRandoming", &CarSkinItemUI::BgRandoming)
        .field("Anim", &CarSkinItemUI::Anim)
        .method("OnClick", &CarSkinItemUI::OnClick);
}

void CarSkinItemUI::onStart() {
    if (Anim) Anim->object().setActive(false);
}

void CarSkinItemUI::Setup(std::shared_ptr<CarSkinInfo> data) {
    Data = std::move(data);
    RefreshIcon();
    // Selection starts from the skin stored as current; a cell without data is never selected.
    SetSelect(Data && Game::SkinManager().CurrentSkinId.Value() == Data->SkinId);
    SetRandoming(false);
}

bool CarSkinItemUI::IsUnlocked() const { return Data && Data->IsUnlock; }

int CarSkinItemUI::SkinId() const { return Data ? Data->SkinId : 0; }

void CarSkinItemUI::RefreshIcon() {
    // IsUnlocked is true just when Data is set, so Data can be read here without a check of its
    // own.
    if (Icon) Icon->setSprite(IsUnlocked() ? Data->IconPath() : UnlockSprite);
}

void CarSkinItemUI::SetSelect(bool b) {
    if (BgSelect) BgSelect->setActive(b);
}

void CarSkinItemUI::SetRandoming(bool b) {
    if (BgRandoming) BgRandoming->setActive(b);
}

void CarSkinItemUI::PlayunlockAnim() {
    if (!Anim) return;
    // onStart switched the effect's object off, so it must be active before the state is played
    // from its beginning.
    Anim->object().setActive(true);
    Anim->play("Play", 0, 0.0f);
}

void CarSkinItemUI::OnClick() {
    if (onClick) onClick(this);
}

} // namespace pipette
