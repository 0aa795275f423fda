#pragma once
// One-line tweens for the engine's current world. Every helper registers the tween with the
// TweenManager (it plays from this frame's Tweens phase) and returns it for easing, delays,
// loops and callbacks. Scene targets bind the tween to their life: once the object or
// component is destroyed the tween stops without another setter call or callback.
//
// Classes with animatable properties add their own one-liners on top of tweenFloat/tweenColor:
//   plat::FloatTweenPtr PaintFloor::DoFillAmount(float target, float dura) {
//       return plat::tweenFloat([this] { return m_fillAmount; }, [this](float v) { SetFillAmount(v); },
//                               target, dura, *this);
//   }
// The default ease is Ease::OutQuad for tweens and Ease::Linear for sequences.
#include <functional>
#include <glm/glm.hpp>

#include "platform/tween/Sequence.h"
#include "platform/tween/ValueTween.h"

namespace plat {

class Transform;

using FloatTweenPtr = std::shared_ptr<FloatTween>;
using Vec3TweenPtr = std::shared_ptr<Vec3Tween>;
using ColorTweenPtr = std::shared_ptr<ColorTween>;

// Generic values. Pass the object or component that owns what get/set touch as the target.
FloatTweenPtr tweenFloat(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                         const TweenTarget& target);
ColorTweenPtr tweenColor(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                         const glm::vec4& to, float duration, const TweenTarget& target);
// Only the alpha; the colour's other channels are read afresh on every step, so a colour tween
// of the same colour may run alongside.
FloatTweenPtr tweenFade(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set, float alpha,
                        float duration, const TweenTarget& target);

// Transforms (target: the transform's object).
Vec3TweenPtr tweenMove(Transform& t, const glm::vec3& to, float duration);
FloatTweenPtr tweenMoveX(Transform& t, float x, float duration);
Vec3TweenPtr tweenLocalMove(Transform& t, const glm::vec3& to, float duration);
FloatTweenPtr tweenLocalMoveX(Transform& t, float x, float duration);
FloatTweenPtr tweenLocalMoveZ(Transform& t, float z, float duration);
// Euler degrees (z, x, y order as everywhere); each angle turns the short way round.
Vec3TweenPtr tweenRotate(Transform& t, const glm::vec3& euler, float duration);
Vec3TweenPtr tweenLocalRotate(Transform& t, const glm::vec3& euler, float duration);
Vec3TweenPtr tweenScale(Transform& t, const glm::vec3& to, float duration);
Vec3TweenPtr tweenScale(Transform& t, float uniform, float duration);

// An empty sequence, playing from this frame on; bind it to whatever its callbacks touch.
SequencePtr makeSequence(const TweenTarget& target);

// Kills every tween of the target (also inside sequences); how many were killed.
int killTweens(const TweenTarget& target, bool complete = false);

} // namespace plat
