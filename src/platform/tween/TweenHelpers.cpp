/*
 * Builds tweens that are already playing when the caller gets them. The creating helpers wrap a
 * getter, a setter and an end value in a value tween, or make an empty sequence, and pass it
 * through play(), which binds the target and then registers it with the manager. Nothing is read
 * from the animated object at this point: the getter runs later, when the tween's delay is over.
 * The transform helpers capture the transform by reference and bind to its scene object, so the
 * end of that object's life is what stops the lambdas from being called.
 */
#include "platform/tween/TweenHelpers.h"

#include <cmath>

#include "platform/runtime/Engine.h"
#include "platform/tween/TweenManager.h"

namespace plat {
namespace {
// Looked up on every call, so a tween goes to whichever engine is current at that moment.
TweenManager& manager() { return Engine::current().service<TweenManager>(); }

template <class T>
std::shared_ptr<T> play(std::shared_ptr<T> tween, const TweenTarget& target) {
    // Bound before it is added, so the manager never holds a tween here that killTweens could not
    // find by its key.
    tween->setTarget(target);
    return manager().add(std::move(tween));
}

// Per axis the short way round: 350 -> 10 turns by +20, not by -340.
glm::vec3 turnShortWay(const glm::vec3& from, const glm::vec3& to, float t) {
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        // The remainder lies in -180 to 180: going from 0 to 270 gives -90. The mixed angle may
        // leave the 0 to 360 range on the way, here down towards -90, and the last step then sets
        // the exact 270, which is the same direction.
        float delta = std::remainder(to[i] - from[i], 360.0f);
        out[i] = from[i] + delta * t;
    }
    return out;
}

// The transform only supplies the target here; reading and writing are left to get and set. A null
// mix means plain linear interpolation.
Vec3TweenPtr vec3Tween(std::function<glm::vec3()> get, std::function<void(const glm::vec3&)> set,
                       const glm::vec3& to, float duration, Transform& t, Vec3Tween::Mix mix = nullptr) {
    return play(std::make_shared<Vec3Tween>(std::move(get), std::move(set), to, duration, std::move(mix)),
                TweenTarget(t));
}
} // namespace

FloatTweenPtr tweenFloat(std::function<float()> get, std::function<void(float)> set, float to, float duration,
                         const TweenTarget& target) {
    return play(std::make_shared<FloatTween>(std::move(get), std::move(set), to, duration), target);
}

ColorTweenPtr tweenColor(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set,
                         const glm::vec4& to, float duration, const TweenTarget& target) {
    return play(std::make_shared<ColorTween>(std::move(get), std::move(set), to, duration), target);
}

FloatTweenPtr tweenFade(std::function<glm::vec4()> get, std::function<void(const glm::vec4&)> set, float alpha,
                        float duration, const TweenTarget& target) {
    auto getAlpha = [get] { return get().a; };
    // Both lambdas hold their own copy of get, since they outlive this call.
    auto setAlpha = [get, set](float a) {
        glm::vec4 c = get();
        c.a = a;
        set(c);
    };
    return tweenFloat(getAlpha, setAlpha, alpha, duration, target);
}

Vec3TweenPtr tweenMove(Transform& t, const glm::vec3& to, float duration) {
    return vec3Tween([&t] { return t.position(); }, [&t](const glm::vec3& p) { t.setPosition(p); }, to, duration, t);
}

// One coordinate of the world or local position, the others left as they are each step.
static FloatTweenPtr tweenAxis(Transform& t, bool local, int axis, float to, float duration) {
    return tweenFloat([&t, local, axis] { return (local ? t.localPosition() : t.position())[axis]; },
                      [&t, local, axis](float v) {
                          // Read again on each step so that tweens of different axes can run
                          // together: with a stored position, a local X tween would keep putting
                          // back the Z that a local Z tween had just changed.
                          glm::vec3 p = local ? t.localPosition() : t.position();
                          p[axis] = v;
                          if (local)
                              t.setLocalPosition(p);
                          else
                              t.setPosition(p);
                      },
                      to, duration, t);
}

FloatTweenPtr tweenMoveX(Transform& t, float x, float duration) { return tweenAxis(t, false, 0, x, duration); }

Vec3TweenPtr tweenLocalMove(Transform& t, const glm::vec3& to, float duration) {
    return vec3Tween([&t] { return t.localPosition(); }, [&t](const glm::vec3& p) { t.setLocalPosition(p); }, to,
                     duration, t);
}

FloatTweenPtr tweenLocalMoveX(Transform& t, float x, float duration) { return tweenAxis(t, true, 0, x, duration); }

FloatTweenPtr tweenLocalMoveZ(Transform& t, float z, float duration) { return tweenAxis(t, true, 2, z, duration); }

// The three angles are mixed separately, so the turn is short for each axis but need not be the
// shortest single rotation between the two orientations.
Vec3TweenPtr tweenRotate(Transform& t, const glm::vec3& euler, float duration) {
    return vec3Tween([&t] { return t.eulerAngles(); }, [&t](const glm::vec3& e) { t.setEulerAngles(e); }, euler,
                     duration, t, turnShortWay);
}

Vec3TweenPtr tweenLocalRotate(Transform& t, const glm::vec3& euler, float duration) {
    return vec3Tween([&t] { return t.localEulerAngles(); }, [&t](const glm::vec3& e) { t.setLocalEulerAngles(e); },
                     euler, duration, t, turnShortWay);
}

Vec3TweenPtr tweenScale(Transform& t, const glm::vec3& to, float duration) {
    return vec3Tween([&t] { return t.localScale(); }, [&t](const glm::vec3& s) { t.setLocalScale(s); }, to, duration,
                     t);
}

Vec3TweenPtr tweenScale(Transform& t, float uniform, float duration) {
    return tweenScale(t, glm::vec3(uniform), duration);
}

SequencePtr makeSequence(const TweenTarget& target) { return play(std::make_shared<Sequence>(), target); }

// Only the key is compared. A transform and its scene object share one key, but a component has
// its own, so passing the object does not reach tweens bound to one of its components.
int killTweens(const TweenTarget& target, bool complete) { return manager().killTarget(target.key, complete); }

} // namespace plat
