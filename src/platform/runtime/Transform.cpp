/*
 * Computes world poses from local ones and keeps the parent and child links in step. Only local
 * values are stored; each world getter climbs the parent chain anew, so moving a parent needs no
 * update of its children. World setters go the other way and convert the value into the parent's
 * space. Reparenting also reports to the owning SceneObject, as a new parent can change whether it
 * is active.
 */
#include "platform/runtime/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/runtime/SceneObject.h"

namespace plat {

// Returns null as soon as a part has no live match. Empty parts are skipped, so "A//B" and "A/B/"
// both mean "A/B", and an empty path gives this transform. Only the first child of a given name is
// followed, even if a later namesake holds the rest of the path.
Transform* Transform::find(const std::string& path) const {
    const Transform* at = this;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            const Transform* next = nullptr;
            for (Transform* c : at->m_children)
                if (c->object().name() == part && !c->object().isDestroyed()) {
                    next = c;
                    break;
                }
            at = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(at);
}

int Transform::siblingIndex() const {
    if (!m_parent) return 0;
    auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!m_parent) return;
    auto& s = m_parent->m_children;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the removal, so the size is the last valid slot: of 4 siblings 3 remain, and
    // index 9 becomes 3, the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    for (Transform* p = parent; p; p = p->m_parent)
        if (p == this) return; // would make a cycle
    // The world pose depends on the old parent, so it must be read before the links change.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    bool wasActive = m_owner.activeInHierarchy();
    if (m_parent) {
        auto& s = m_parent->m_children;
        s.erase(std::find(s.begin(), s.end(), this));
    }
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        // Undoes the new parent's scale: a world scale of 6 under a parent scaled by 2 becomes 3
        // locally. A zero parent axis takes the world value as it is, which avoids dividing by
        // zero.
        m_localScale = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                                 ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    // Comes last so that the hooks see the new parent and the final pose.
    m_owner.propagateActivationChange(wasActive);
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_localPosition);
    m *= glm::mat4_cast(m_localRotation);
    // A point is scaled first, then rotated, then moved.
    return glm::scale(m, m_localScale);
}

glm::mat4 Transform::localToWorld() const {
    return m_parent ? m_parent->localToWorld() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const {
    // The object's own rotation and scale do not move its origin, so the parent's matrix is
    // enough.
    return m_parent ? glm::vec3(m_parent->localToWorld() * glm::vec4(m_localPosition, 1.0f)) : m_localPosition;
}

void Transform::setPosition(const glm::vec3& p) {
    m_localPosition = m_parent ? glm::vec3(m_parent->worldToLocal() * glm::vec4(p, 1.0f)) : p;
}

glm::quat Transform::rotation() const {
    return m_parent ? m_parent->rotation() * m_localRotation : m_localRotation;
}

void Transform::setRotation(const glm::quat& q) {
    // rotation() multiplies the parent's rotation by the local one, so the parent's part is
    // removed from the left.
    m_localRotation = m_parent ? glm::inverse(m_parent->rotation()) * q : q;
}

glm::vec3 Transform::lossyScale() const {
    // Multiplied axis by axis without regard to rotation, so under rotated parents with uneven
    // scale it only approximates the true scale.
    return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocal() * glm::vec4(p, 1.0f));
}

glm::quat Transform::fromEuler(const glm::vec3& e) {
    glm::vec3 r = glm::radians(e);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::toEuler(const glm::quat& qIn) {
    // Inverse of fromEuler: R = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the sine slightly past 1, for which asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = 90 or 270 degrees, y and z turn about the same axis and only their combination
        // can be recovered. z is set to 0 and y takes it all: (90, 50, 20) comes back as (90, 30,
        // 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        // fmod keeps the sign, so -30 stays negative and is lifted to 330; values a hair below 360
        // become 0.
        float w = std::fmod(deg, 360.0f);
        if (w < 0) w += 360.0f;
        if (w >= 359.9999f) w = 0.0f;
        return w;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

} // namespace plat
