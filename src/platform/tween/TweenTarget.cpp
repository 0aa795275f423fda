/*
 * Gives a tween the key it is found by and, for scene targets, a weak hold on the life token.
 */
#include "platform/tween/TweenTarget.h"

#include "platform/runtime/Component.h"
#include "platform/runtime/SceneObject.h"

namespace plat {

TweenTarget::TweenTarget(Component& component) : key(&component), life(component.token()), bound(true) {}
TweenTarget::TweenTarget(SceneObject& object) : key(&object), life(object.token()), bound(true) {}
TweenTarget::TweenTarget(Transform& transform) : TweenTarget(transform.object()) {}

TweenTarget TweenTarget::keyOnly(const void* key) {
    TweenTarget t;
    t.key = key;
    return t;
}

bool TweenTarget::alive() const {
    if (!bound) return true;
    // An expired token counts as dead, and so does one that others still hold but whose flag is
    // cleared.
    auto token = life.lock();
    return token && token->alive;
}

} // namespace plat
