#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/Handle.h"

namespace plat {

class AnimClip;
class Component;
class SceneObject;
struct FieldInfo;

// A clip's tracks resolved against one animated object tree: which object, component and
// property each curve writes. Resolved once (when a state or clip starts playing) and applied
// every frame; targets destroyed meanwhile are skipped. Tracks whose target cannot be found are
// reported once, at resolution.
class ClipBinding {
public:
    ClipBinding(std::shared_ptr<const AnimClip> clip, SceneObject& root);

    const std::shared_ptr<const AnimClip>& clip() const { return m_clip; }
    // Writes every track's value at a clip time.
    void apply(float clipTime);
    // Runs the clip's events passed from `from` to `to` seconds of play on the components of
    // the root object; stops early (false) when `owner` is destroyed or disabled by one of them.
    bool fireEvents(double from, double to, bool includeFrom, const Component& owner) const;

private:
    enum class Kind { Position, Rotation, Scale, AnchoredPosition, SizeDelta, Color, Active, Field };
    struct Target {
        size_t track;
        Kind kind;
        int index; // vector element; -1 for a whole number or bool field
        Handle<SceneObject> object;
        Handle<Component> component;
        const FieldInfo* field = nullptr;
        int rotationGroup = -1;
    };
    struct RotationGroup {
        Handle<SceneObject> object;
        glm::vec3 euler; // the last Euler angles written, so one axis can change alone
    };
    bool resolve(size_t track, SceneObject& root, Target& out, std::string& problem);
    void writeField(const Target& t, float value);

    std::shared_ptr<const AnimClip> m_clip;
    Handle<SceneObject> m_root;
    std::vector<Target> m_targets;
    std::vector<RotationGroup> m_rotations;
    std::vector<bool> m_rotated; // apply's scratch: which groups it wrote
};

} // namespace plat
