#pragma once
#include <string>

#include "platform/widgets/UIGraphic.h"

namespace plat {

enum class UIFillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

// A rectangle filled with a sprite (a texture by resource path, tinted by Color) or, without a
// sprite, with the flat Color; corners may be rounded. A fill method shows only FillAmount of
// it: Horizontal from the left (origin 0) or right (1), Vertical from the bottom (0) or top (1),
// Radial as a pie starting at the bottom (0), right (1), top (2) or left (3), clockwise unless
// FillClockwise is off.
class UIImage : public UIGraphic {
    PLAT_COMPONENT(UIImage, UIGraphic)
public:
    std::string Sprite;
    float CornerRadius = 0.0f;
    UIFillMethod FillMethod = UIFillMethod::None;
    int FillOrigin = 0;
    float FillAmount = 1.0f;
    bool FillClockwise = true;

    static void describe(ClassBuilder<UIImage>& c);

    const std::string& sprite() const { return Sprite; }
    void setSprite(const std::string& path) { Sprite = path; }
    float cornerRadius() const { return CornerRadius; }
    void setCornerRadius(float r) { CornerRadius = r < 0.0f ? 0.0f : r; }
    UIFillMethod fillMethod() const { return FillMethod; }
    void setFillMethod(UIFillMethod m) { FillMethod = m; }
    int fillOrigin() const { return FillOrigin; }
    void setFillOrigin(int origin) { FillOrigin = origin; }
    float fillAmount() const { return FillAmount; }
    void setFillAmount(float amount); // clamped to [0, 1]
    bool fillClockwise() const { return FillClockwise; }
    void setFillClockwise(bool on) { FillClockwise = on; }

    bool hasVisibleContent() const override;
    void onFieldsLoaded() override { setFillAmount(FillAmount); }
};

} // namespace plat
