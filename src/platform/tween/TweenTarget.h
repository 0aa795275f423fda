#pragma once
#include <memory>

#include "platform/runtime/Handle.h"

namespace plat {

class Component;
class SceneObject;
class Transform;

// What a tween animates: a key that killTweens(target) finds it by and, for scene targets, the
// life token that ends it silently once the target is destroyed, so a setter or callback never
// reaches a dead object. A transform stands for its scene object (same key, same life).
struct TweenTarget {
    TweenTarget() = default;
    TweenTarget(Component& component);
    TweenTarget(SceneObject& object);
    TweenTarget(Transform& transform);
    // A key alone, for tweens of plain objects whose life the caller manages.
    static TweenTarget keyOnly(const void* key);
    // Neither key nor life: the caller guarantees that what the tween touches outlives it.
    static TweenTarget none() { return TweenTarget(); }

    bool alive() const;

    const void* key = nullptr;
    std::weak_ptr<LifeToken> life;
    bool bound = false; // life is meaningful (an unbound target never dies)
};

} // namespace plat
