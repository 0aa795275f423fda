#pragma once
#include <vector>

namespace plat {
class Transform;
class UIRect;
} // namespace plat

namespace pipette {

// Shortcuts on transforms.
class TransformExtension {
public:
    // Destroys the scene object of every direct child (at the end of the frame, like any destroy).
    static void DestroyChildren(plat::Transform& trans);
    // root and every descendant: a stack starts with root; each popped entry is appended and its
    // children pushed in index order, so the last child's subtree comes before the earlier ones.
    static std::vector<plat::Transform*> GetAllChildren(plat::Transform& root);

    // Replace one coordinate.
    static void SetWorldX(plat::Transform& trans, float x);
    static void SetWorldY(plat::Transform& trans, float y);
    static void SetWorldZ(plat::Transform& trans, float z);
    static void SetLocalX(plat::Transform& trans, float x);
    static void SetLocalY(plat::Transform& trans, float y);
    static void SetLocalZ(plat::Transform& trans, float z);
    static void SetScaleX(plat::Transform& trans, float x);
    static void SetScaleY(plat::Transform& trans, float y);
    static void SetScaleZ(plat::Transform& trans, float z);
    // Add to one coordinate.
    static void SetLocalXOffset(plat::Transform& trans, float dx);
    static void SetLocalYOffset(plat::Transform& trans, float dy);
    static void SetLocalZOffset(plat::Transform& trans, float dz);
    static void SetWorldYOffset(plat::Transform& trans, float dy);

    // Rectangles of the UI.
    static void SetWidth(plat::UIRect& rect, float w); // size delta becomes (w, old height)
    static void SetAnchoredPosY(plat::UIRect& rect, float y);
    static void SetAnchoredPosYOffset(plat::UIRect& rect, float dy);
};

} // namespace pipette
