/*
 * Turns the text paths of a clip's tracks into direct targets on a live object tree, then writes
 * curve values through them. Construction resolves each track once and keeps those that succeed;
 * apply evaluates their curves at a clip time and sets transforms, UI values, the active flag or
 * reflected component fields. Rotation tracks are gathered per object and set after the rest.
 * Events run separately through fireEvents, which the players call before they apply the new pose,
 * because a handler can change or destroy what is playing.
 */
#include "platform/anim/ClipBinding.h"

#include <cctype>
#include <cmath>

#include "platform/anim/AnimClip.h"
#include "platform/base/Log.h"
#include "platform/content/Resources.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/FieldContext.h"
#include "platform/widgets/UIGraphic.h"
#include "platform/widgets/UIRect.h"

namespace plat {
namespace {
// Maps an axis or colour letter, or an index of one or two digits, to an element number: "g" gives
// 1, "12" gives 12, while "123" and "" give -1. The upper bound is checked elsewhere, against the
// size of the target.
int axisIndex(const std::string& s) {
    if (s == "x" || s == "r") return 0;
    if (s == "y" || s == "g") return 1;
    if (s == "z" || s == "b") return 2;
    if (s == "w" || s == "a") return 3;
    if (!s.empty() && s.size() <= 2 && std::isdigit(static_cast<unsigned char>(s[0])) &&
        (s.size() == 1 || std::isdigit(static_cast<unsigned char>(s[1]))))
        return std::stoi(s);
    return -1;
}
} // namespace

ClipBinding::ClipBinding(std::shared_ptr<const AnimClip> clip, SceneObject& root)
    : m_clip(std::move(clip)), m_root(root.handle()) {
    // A track that fails is logged and left out, so m_targets can be shorter than the clip's track
    // list; Target::track keeps the original index for finding the curve.
    for (size_t i = 0; i < m_clip->tracks().size(); ++i) {
        Target t;
        std::string problem;
        if (resolve(i, root, t, problem))
            m_targets.push_back(t);
        else
            Log::warning("animation " + m_clip->path() + " on " + root.path() + ": " + problem);
    }
}

// Fills `t` for one track, or returns false with a reason in `problem`. Built-in names are tried
// first, then "alpha" and "active", and what is left is read as a component field, so a component
// type named like a built-in cannot be reached.
bool ClipBinding::resolve(size_t track, SceneObject& root, Target& t, std::string& problem) {
    const AnimClip::Track& tr = m_clip->tracks()[track];
    SceneObject* o = &root;
    if (!tr.path.empty()) {
        Transform* found = root.transform().find(tr.path);
        if (!found) {
            problem = "no object " + tr.path;
            return false;
        }
        o = &found->object();
    }
    t.track = track;
    t.object = o->handle();
    std::string prop = tr.property;
    size_t dot = prop.find('.');
    // With no dot, substr(0, npos) takes the whole name as head and rest stays empty.
    // "Door.Offset.y" splits into "Door" and "Offset.y".
    std::string head = prop.substr(0, dot), rest = dot == std::string::npos ? "" : prop.substr(dot + 1);
    struct Builtin {
        const char* name;
        Kind kind;
        int axes;
    };
    static const Builtin builtins[] = {{"position", Kind::Position, 3},   {"rotation", Kind::Rotation, 3},
                                       {"scale", Kind::Scale, 3},         {"anchoredPosition", Kind::AnchoredPosition, 2},
                                       {"sizeDelta", Kind::SizeDelta, 2}, {"color", Kind::Color, 4}};
    for (const Builtin& b : builtins) {
        if (head != b.name) continue;
        t.kind = b.kind;
        t.index = axisIndex(rest);
        // "position.z" gives 2 and passes with 3 axes; "sizeDelta.z" also gives 2 but fails with 2
        // axes. A bare "position" gives -1 and fails too.
        if (t.index < 0 || t.index >= b.axes) {
            problem = "property " + prop + " needs an axis";
            return false;
        }
        if (b.kind == Kind::AnchoredPosition || b.kind == Kind::SizeDelta) {
            if (!o->getComponent<UIRect>()) {
                problem = o->path() + " has no UIRect for " + prop;
                return false;
            }
        }
        if (b.kind == Kind::Color && !o->getComponent<UIGraphic>()) {
            problem = o->path() + " has no image or text for " + prop;
            return false;
        }
        // Rotation tracks on one object share a group, so x, y and z end up in a single set of
        // Euler angles. The group starts from the angles at binding time, and an axis without a
        // track keeps that angle on each apply.
        if (b.kind == Kind::Rotation) {
            for (size_t g = 0; g < m_rotations.size(); ++g)
                if (m_rotations[g].object.get() == o) t.rotationGroup = static_cast<int>(g);
            if (t.rotationGroup < 0) {
                m_rotations.push_back({o->handle(), o->transform().localEulerAngles()});
                t.rotationGroup = static_cast<int>(m_rotations.size() - 1);
            }
        }
        return true;
    }
    // Resolves to the same target as "color.a".
    if (prop == "alpha") {
        if (!o->getComponent<UIGraphic>()) {
            problem = o->path() + " has no image or text for alpha";
            return false;
        }
        t.kind = Kind::Color;
        t.index = 3;
        return true;
    }
    if (prop == "active") {
        t.kind = Kind::Active;
        t.index = -1;
        return true;
    }
    // A component field: Type.Field or Type.Field.axis.
    size_t dot2 = rest.find('.');
    std::string fieldName = rest.substr(0, dot2);
    // An empty rest means no field was named, so the lookup is skipped and the track is reported
    // as unknown.
    Component* c = rest.empty() ? nullptr : o->getComponent(head);
    if (!c) {
        problem = "unknown property " + prop + " (no component " + head + " on " + o->path() + ")";
        return false;
    }
    const FieldInfo* f = c->classInfo().findField(fieldName);
    if (!f) {
        problem = head + " has no field " + fieldName;
        return false;
    }
    t.kind = Kind::Field;
    t.component = c->handle<Component>();
    t.field = f;
    t.index = -1;
    // Only a malformed element is refused here; writeField compares the index with the size of the
    // saved array on each write.
    if (dot2 != std::string::npos) {
        t.index = axisIndex(rest.substr(dot2 + 1));
        if (t.index < 0) {
            problem = "bad element in " + prop;
            return false;
        }
    }
    return true;
}

// Tries the field's own animate hook first, then falls back to saving the field as JSON, changing
// the value and loading it back. The fallback keeps booleans and whole numbers in the type they
// were saved as.
void ClipBinding::writeField(const Target& t, float v) {
    Component* c = t.component.get();
    if (!c) return;
    if (t.field->animate && t.field->animate(*c, t.index, v)) return;
    Json j = t.field->save(*c);
    if (t.index >= 0) {
        if (!j.is_array() || static_cast<size_t>(t.index) >= j.size()) return;
        j[static_cast<size_t>(t.index)] = v;
    } else if (j.is_boolean()) {
        // A float curve flips a bool at the halfway mark: 0.49 is false, 0.5 is true.
        j = v >= 0.5f;
    } else if (j.is_number_integer()) {
        // Halves round away from zero: 2.5 becomes 3 and -2.5 becomes -3.
        j = static_cast<long long>(std::lround(v));
    } else {
        j = v;
    }
    FieldContext ctx(nullptr, &c->engine().service<Resources>(), "animation " + m_clip->path());
    t.field->load(*c, j, ctx);
}

void ClipBinding::apply(float time) {
    m_rotated.assign(m_rotations.size(), false);
    for (const Target& t : m_targets) {
        SceneObject* o = t.object.get();
        if (!o) continue;
        float v = m_clip->tracks()[t.track].curve.evaluate(time);
        Transform& tr = o->transform();
        switch (t.kind) {
        case Kind::Position: {
            // Reading the current vector and changing one element leaves the axes without a track
            // to whatever else moves the object.
            glm::vec3 p = tr.localPosition();
            p[t.index] = v;
            tr.setLocalPosition(p);
            break;
        }
        case Kind::Scale: {
            glm::vec3 s = tr.localScale();
            s[t.index] = v;
            tr.setLocalScale(s);
            break;
        }
        case Kind::Rotation:
            // Only recorded here; the transform is set after the loop, once the other axes of the
            // group are in.
            m_rotations[static_cast<size_t>(t.rotationGroup)].euler[t.index] = v;
            m_rotated[static_cast<size_t>(t.rotationGroup)] = true;
            break;
        case Kind::AnchoredPosition:
        case Kind::SizeDelta:
            if (UIRect* r = o->getComponent<UIRect>()) {
                glm::vec2& target = t.kind == Kind::AnchoredPosition ? r->AnchoredPosition : r->SizeDelta;
                target[t.index] = v;
            }
            break;
        case Kind::Color:
            if (UIGraphic* g = o->getComponent<UIGraphic>()) g->Color[t.index] = v;
            break;
        case Kind::Active: o->setActive(v >= 0.5f); break;
        case Kind::Field: writeField(t, v); break;
        }
    }
    for (size_t g = 0; g < m_rotations.size(); ++g)
        if (m_rotated[g])
            if (SceneObject* o = m_rotations[g].object.get()) o->transform().setLocalEulerAngles(m_rotations[g].euler);
}

// Calls an event's method on each live component of the root that has it, so two components can
// both react. Root and owner are checked again for each event, as a handler can destroy either.
// With no events in the range the result is true and neither is looked at.
bool ClipBinding::fireEvents(double from, double to, bool includeFrom, const Component& owner) const {
    std::vector<const AnimClip::Event*> events;
    m_clip->eventsBetween(from, to, includeFrom, events);
    for (const AnimClip::Event* e : events) {
        SceneObject* root = m_root.get();
        if (!root) return false;
        bool handled = false;
        // The handler may add components; walk by index over those present now.
        size_t n = root->components().size();
        // n keeps components added by a handler out of this event; the second test covers a list
        // that has become shorter.
        for (size_t i = 0; i < n && i < root->components().size(); ++i) {
            Component* c = root->components()[i].get();
            if (c->isDestroyed() || !c->classInfo().findMethod(e->method)) continue;
            handled = true;
            c->callMethod(e->method, e->arg);
        }
        if (!handled)
            Log::error("animation " + m_clip->path() + " on " + root->path() + ": no component has the event method " +
                       e->method);
        // The remaining events of the batch are dropped, and false tells the caller to look at its
        // own state before going on.
        if (owner.isDestroyed() || !owner.isActiveAndEnabled()) return false;
    }
    return true;
}

} // namespace plat
