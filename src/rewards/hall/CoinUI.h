#pragma once
#include <glm/glm.hpp>
#include <string>

#include "platform/runtime/Component.h"

namespace plat {
class ClipPlayer;
class UIRect;
class UIText;
} // namespace plat

namespace pipette {

// The coin counter: shows User.Coins and follows its changes. Up to four digits fit the
// template's width; longer numbers widen the number and its background by 40 units a digit.
class CoinUI : public plat::Component {
    PLAT_COMPONENT(CoinUI, plat::Component)
public:
    static constexpr int FittingLength = 4;
    static constexpr float WidthPerCharacter = 40.0f;
    static constexpr float WidthBase = 320.0f;

    plat::Handle<plat::ClipPlayer> Icon; // the coin icon's clip
    plat::Handle<plat::ClipPlayer> Num;  // the number's clip
    plat::Handle<plat::UIText> CoinNum;
    plat::Handle<plat::UIRect> Bg;

    static void describe(plat::ClassBuilder<CoinUI>& c);

    void SetNum(int num);
    void PlayIconAnim();
    void StopIconAnim();
    void PlayNumAnim();
    void StopNumAnim();

    // The width for a number text of `length` characters when it is longer than FittingLength.
    static float WidthFor(int length) { return static_cast<float>(length > 1 ? length - 1 : 0) * WidthPerCharacter + WidthBase; }

    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    static void PlayFromStart(plat::ClipPlayer* anim);
    static void StopAtStart(plat::ClipPlayer* anim);
    void SetWidths(float numWidth, float bgWidth);

    int m_subscription = 0;
    glm::vec2 m_templateWidths{0.0f}; // CoinNum's and Bg's, as the template had them
};

} // namespace pipette
