/*
 * Changes one coordinate of a transform or UI rectangle by reading the whole vector, altering one
 * component and writing it back through the setter, and also collects or destroys children. The
 * axis methods all go through change(), and the getter and setter they pass decide between world
 * position, local position and local scale. No state is kept between calls.
 */
#include "framework/utils/TransformExtension.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/Transform.h"
#include "platform/widgets/UIRect.h"

namespace pipette {

void TransformExtension::DestroyChildren(plat::Transform& trans) {
    // A copy: destroying may take the child out of the list being walked.
    std::vector<plat::Transform*> children = trans.children();
    for (plat::Transform* c : children) c->object().engine().destroy(&c->object());
}

// With children A and B under root, and A1 under A, the result is root, B, A, A1. A parent thus
// comes before its descendants, and a caller that wants only the descendants must skip the first
// entry.
std::vector<plat::Transform*> TransformExtension::GetAllChildren(plat::Transform& root) {
    std::vector<plat::Transform*> out;
    std::vector<plat::Transform*> stack{&root};
    while (!stack.empty()) {
        plat::Transform* t = stack.back();
        stack.pop_back();
        out.push_back(t);
        for (plat::Transform* c : t->children()) stack.push_back(c);
    }
    return out;
}

namespace {
// Get and Set are pointers to member functions, deduced separately because their signatures
// differ; they must name the same property, or one vector would overwrite another. axis indexes
// the vector and must be 0, 1 or 2. With y at 2 and v at 0.5, add gives 2.5 and a plain set gives
// 0.5.
template <class Get, class Set>
void change(plat::Transform& t, int axis, float v, bool add, Get get, Set set) {
    glm::vec3 p = (t.*get)();
    p[axis] = add ? p[axis] + v : v;
    (t.*set)(p);
}
} // namespace

void TransformExtension::SetWorldX(plat::Transform& t, float x) { change(t, 0, x, false, &plat::Transform::position, &plat::Transform::setPosition); }
void TransformExtension::SetWorldY(plat::Transform& t, float y) { change(t, 1, y, false, &plat::Transform::position, &plat::Transform::setPosition); }
void TransformExtension::SetWorldZ(plat::Transform& t, float z) { change(t, 2, z, false, &plat::Transform::position, &plat::Transform::setPosition); }
void TransformExtension::SetLocalX(plat::Transform& t, float x) { change(t, 0, x, false, &plat::Transform::localPosition, &plat::Transform::setLocalPosition); }
void TransformExtension::SetLocalY(plat::Transform& t, float y) { change(t, 1, y, false, &plat::Transform::localPosition, &plat::Transform::setLocalPosition); }
void TransformExtension::SetLocalZ(plat::Transform& t, float z) { change(t, 2, z, false, &plat::Transform::localPosition, &plat::Transform::setLocalPosition); }
void TransformExtension::SetScaleX(plat::Transform& t, float x) { change(t, 0, x, false, &plat::Transform::localScale, &plat::Transform::setLocalScale); }
void TransformExtension::SetScaleY(plat::Transform& t, float y) { change(t, 1, y, false, &plat::Transform::localScale, &plat::Transform::setLocalScale); }
void TransformExtension::SetScaleZ(plat::Transform& t, float z) { change(t, 2, z, false, &plat::Transform::localScale, &plat::Transform::setLocalScale); }
// The offsets pass add as true, so repeated calls add up: two calls with 0.5 move the transform by
// 1.
void TransformExtension::SetLocalXOffset(plat::Transform& t, float d) { change(t, 0, d, true, &plat::Transform::localPosition, &plat::Transform::setLocalPosition); }
void TransformExtension::SetLocalYOffset(plat::Transform& t, float d) { change(t, 1, d, true, &plat::Transform::localPosition, &plat::Transform::setLocalPosition); }
void TransformExtension::SetLocalZOffset(plat::Transform& t, float d) { change(t, 2, d, true, &plat::Transform::localPosition, &plat::Transform::setLocalPosition); }
void TransformExtension::SetWorldYOffset(plat::Transform& t, float d) { change(t, 1, d, true, &plat::Transform::position, &plat::Transform::setPosition); }

void TransformExtension::SetWidth(plat::UIRect& rect, float w) { rect.setSizeDelta({w, rect.sizeDelta().y}); }

// The setter takes both coordinates, so the current x is read and handed back unchanged.
void TransformExtension::SetAnchoredPosY(plat::UIRect& rect, float y) {
    rect.setAnchoredPosition({rect.anchoredPosition().x, y});
}

void TransformExtension::SetAnchoredPosYOffset(plat::UIRect& rect, float dy) {
    rect.setAnchoredPosition(rect.anchoredPosition() + glm::vec2(0.0f, dy));
}

} // namespace pipette
