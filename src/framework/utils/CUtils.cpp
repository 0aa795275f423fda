/*
 * Answers whether the device is an iPad, fades graphics and sets opacities. FadeIn and FadeOut
 * share one routine, which moves from whatever alpha the graphic has when the routine first runs.
 */
#include "framework/utils/CUtils.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/render/SpriteDrawer.h"
#include "platform/runtime/Engine.h"
#include "platform/system/DeviceProfile.h"
#include "platform/widgets/UIImage.h"

namespace pipette {

bool CUtils::IsIpad() {
    std::string model = plat::Engine::current().service<plat::DeviceProfile>().model();
    std::transform(model.begin(), model.end(), model.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    size_t b = model.find_first_not_of(" \t\r\n\v\f");
    // A blank model leaves b at npos, which compare would reject by throwing, so it is tested
    // first.
    return b != std::string::npos && model.compare(b, 4, "ipad") == 0;
}

namespace {
plat::Routine fade(plat::Handle<plat::UIGraphic> group, float alpha, float duration) {
    if (!group) co_return;
    const float start = group->alpha();
    float t = 0.0f;
    while (true) {
        // The graphic may have been destroyed during the wait, so the handle is checked again on
        // each frame.
        if (!group) co_return;
        // Testing this before the division means a duration of 0 sets the target at once and never
        // divides by zero.
        if (t >= duration) {
            group->setAlpha(alpha);
            co_return;
        }
        t += group->engine().time().deltaTime();
        // From alpha 1 to 0 over 0.5 s, t = 0.2 gives 1 - 0.4 = 0.6; the min stops a long frame
        // from overshooting.
        group->setAlpha(start + (alpha - start) * std::min(1.0f, t / duration));
        co_await plat::EndOfFrame{};
    }
}
} // namespace

plat::Routine CUtils::FadeIn(plat::Handle<plat::UIGraphic> group, float alpha, float duration) {
    return fade(std::move(group), alpha, duration);
}

plat::Routine CUtils::FadeOut(plat::Handle<plat::UIGraphic> group, float alpha, float duration) {
    return fade(std::move(group), alpha, duration);
}

void CUtils::SetOpacity(plat::UIImage& image, float opacity) { image.setAlpha(opacity); }

void CUtils::SetOpacity(plat::SpriteDrawer& sprite, float opacity) { sprite.color.a = opacity; }

void CUtils::SetSpriteOpacityWithChildren(plat::SceneObject& object, float opacity) {
    if (auto* s = object.getComponent<plat::SpriteDrawer>()) SetOpacity(*s, opacity);
    for (plat::Transform* child : object.transform().children())
        if (auto* s = child->object().getComponent<plat::SpriteDrawer>()) SetOpacity(*s, opacity);
}

} // namespace pipette
