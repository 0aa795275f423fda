#pragma once

namespace plat {
class SceneObject;
class Transform;
} // namespace plat

namespace pipette {

// Copies of live scene objects, made the way templates are: the object's tree is written out
// with its current field values and built again under a parent (as its last child), with
// references inside the tree pointing at the copies. The copy keeps the original's active flag.
class ObjectCopy {
public:
    // Null (with an error line) when the tree cannot be rebuilt.
    static plat::SceneObject* Copy(const plat::SceneObject& original, plat::Transform* parent);
};

} // namespace pipette
