#pragma once
#include <string>

#include "platform/runtime/FieldCodec.h"
#include "platform/runtime/Handle.h"
#include "platform/runtime/Reflection.h"

namespace plat {

class SceneObject;

// A click handler written in content: a method by name on a component of a target object,
//   {"target": {"ref": "Panel/Close"}, "method": "OnClickClose"}
// optionally naming the component type ("component": "SettingScreen") and an argument for
// methods that take one ("arg": 3). Without a type, the first component that has the method
// is called.
struct UIButtonCall {
    Handle<SceneObject> target;
    std::string component;
    std::string method;
    Json argument;

    // False (with an error line) when the target is gone or has no such method.
    bool invoke(const std::string& caller) const;
};

template <>
struct FieldCodec<UIButtonCall> {
    static Json save(const UIButtonCall& c);
    static void load(UIButtonCall& c, const Json& j, FieldContext& ctx);
};

} // namespace plat
