/*
 * Draws the player's coin total and keeps it current through a change subscription held from
 * onStart to onDestroy. Each value passes through SetNum, which settles the widths and then the
 * text. onCreate has to record the template widths before that, because SetNum returns to them for
 * short numbers. The icon and number clips are played and stopped independently of the value.
 */
#include "rewards/hall/CoinUI.h"

#include "framework/profile/Game.h"
#include "framework/profile/User.h"
#include "framework/utils/EngineExtension.h"
#include "framework/utils/TransformExtension.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/SceneObject.h"
#include "platform/widgets/UIRect.h"
#include "platform/widgets/UIText.h"

namespace pipette {

PLAT_DEFINE_COMPONENT(CoinUI)

void CoinUI::describe(plat::ClassBuilder<CoinUI>& c) {
    c.field("Icon", &CoinUI::Icon)
        .field("Num", &CoinUI::Num)
        .field("CoinNum", &CoinUI::CoinNum)
        .field("Bg", &CoinUI::Bg)
        .method("PlayIconAnim", &CoinUI::PlayIconAnim)
        .method("StopIconAnim", &CoinUI::StopIconAnim)
        .method("PlayNumAnim", &CoinUI::PlayNumAnim)
        .method("StopNumAnim", &CoinUI::StopNumAnim);
}

namespace {
plat::UIRect* rectOf(const plat::Handle<plat::UIText>& text) {
    return text ? text->object().getComponent<plat::UIRect>() : nullptr;
}
} // namespace

void CoinUI::onCreate() {
    plat::UIRect* num = rectOf(CoinNum);
    // x keeps the number's width and y the background's. A missing part is recorded as 0.
    m_templateWidths = {num ? num->sizeDelta().x : 0.0f, Bg ? Bg->sizeDelta().x : 0.0f};
}

void CoinUI::onStart() {
    IntAttrValue& coins = Game::User().Coins;
    SetNum(coins.Value());
    m_subscription = coins.onChanged.Add([this](const int& v) { SetNum(v); }, token());
}

void CoinUI::onDestroy() {
    // The callback calls into this object, so it must not outlive it. An id of 0 stands for no
    // subscription, as when onStart has not run.
    if (m_subscription) Game::User().Coins.onChanged.Remove(m_subscription);
    m_subscription = 0;
}

void CoinUI::SetWidths(float numWidth, float bgWidth) {
    if (plat::UIRect* num = rectOf(CoinNum)) TransformExtension::SetWidth(*num, numWidth);
    if (Bg) TransformExtension::SetWidth(*Bg, bgWidth);
}

void CoinUI::SetNum(int num) {
    const std::string text = std::to_string(num);
    // Five digits give 4 * 40 + 320 = 480 for both the number and the background, six give 520. A
    // minus sign counts as a character too.
    const int length = static_cast<int>(text.size());
    // Back to the template's widths when a number fits again (coins spent in the shop).
    if (length > FittingLength)
        SetWidths(WidthFor(length), WidthFor(length));
    else
        SetWidths(m_templateWidths.x, m_templateWidths.y);
    if (CoinNum) {
        CoinNum->setText(text);
        CoinNum->object().setActive(true);
    }
}

void CoinUI::PlayFromStart(plat::ClipPlayer* anim) {
    if (anim) EngineExtension::PlayFromStart(*anim);
}

// Rewinds the clip to its beginning and leaves the player disabled. The second stop comes after
// the rewind, so the player ends up stopped whatever the rewind did.
void CoinUI::StopAtStart(plat::ClipPlayer* anim) {
    if (!anim) return;
    anim->stop();
    EngineExtension::MoveToNormalizedTime(*anim, 0.0f);
    anim->setEnabled(false);
    anim->stop();
}

void CoinUI::PlayIconAnim() { PlayFromStart(Icon.get()); }
void CoinUI::StopIconAnim() { StopAtStart(Icon.get()); }
void CoinUI::PlayNumAnim() { PlayFromStart(Num.get()); }
void CoinUI::StopNumAnim() { StopAtStart(Num.get()); }

} // namespace pipette
