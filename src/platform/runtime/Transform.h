/*
 * Declares a node's place in the tree and its pose, with local values as the only stored state.
 * World accessors are derived from these and the parent chain on each call, so their cost grows
 * with depth. Euler angles are converted to and from the quaternion and are not remembered.
 */
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace plat {

class SceneObject;

// Position, rotation and scale relative to the parent. Euler angles are degrees applied about the
// fixed z, then x, then y axes, so q = qy * qx * qz.
class Transform {
public:
    explicit Transform(SceneObject& owner) : m_owner(owner) {}

    SceneObject& object() const { return m_owner; }
    Transform* parent() const { return m_parent; }
    const std::vector<Transform*>& children() const { return m_children; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    // An index out of range throws std::out_of_range; a negative one turns into a huge size_t and
    // throws too.
    Transform* child(int i) const { return m_children.at(static_cast<size_t>(i)); }
    Transform* find(const std::string& path) const; // "A/B/C" below this transform
    int siblingIndex() const;
    void setSiblingIndex(int index);

    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void setParent(Transform* parent, bool worldPositionStays = true);

    glm::vec3 localPosition() const { return m_localPosition; }
    void setLocalPosition(const glm::vec3& p) { m_localPosition = p; }
    glm::quat localRotation() const { return m_localRotation; }
    void setLocalRotation(const glm::quat& q) { m_localRotation = q; }
    glm::vec3 localScale() const { return m_localScale; }
    void setLocalScale(const glm::vec3& s) { m_localScale = s; }
    glm::vec3 localEulerAngles() const { return toEuler(m_localRotation); }
    // Reading the angles back can give other numbers for the same rotation: -30 about x returns as
    // 330.
    void setLocalEulerAngles(const glm::vec3& e) { m_localRotation = fromEuler(e); }

    glm::vec3 position() const;
    void setPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(const glm::vec3& e) { setRotation(fromEuler(e)); }
    glm::vec3 lossyScale() const;

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    // Needs a nonzero scale on this transform and its ancestors, since a flattened matrix has no
    // inverse.
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    // Applies rotation only, so the vector keeps its length whatever the scale or position.
    glm::vec3 transformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }

    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& q); // each angle in [0, 360)

private:
    friend class SceneObject;
    friend class Engine;
    SceneObject& m_owner;
    Transform* m_parent = nullptr;
    // Plain links without ownership, in sibling order. A child's m_parent and its entry here must
    // change together, as setParent does.
    std::vector<Transform*> m_children;
    glm::vec3 m_localPosition{0.0f};
    // The constructor takes w first, so this is the identity rotation.
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
};

} // namespace plat
