/*
 * Resolves a click handler written in content to a component method and calls it, and converts
 * such handlers to and from JSON. The component is looked up on each invoke, so a missing one is
 * reported at the click, not at load.
 */
#include "platform/widgets/UIButtonCall.h"

#include "platform/base/Log.h"
#include "platform/runtime/SceneObject.h"

namespace plat {

bool UIButtonCall::invoke(const std::string& caller) const {
    SceneObject* o = target.get();
    if (!o) {
        Log::error(caller + ": click handler " + method + " has no target object");
        return false;
    }
    Component* c = nullptr;
    if (!component.empty()) {
        c = o->getComponent(component);
    } else {
        // Destroyed components can still be in the list, so they are passed over before the method
        // is looked up.
        for (auto& each : o->components())
            if (!each->isDestroyed() && each->classInfo().findMethod(method)) {
                c = each.get();
                break;
            }
    }
    if (!c) {
        Log::error(caller + ": no component on " + o->path() + " has the click handler " +
                   (component.empty() ? method : component + "." + method));
        return false;
    }
    return c->callMethod(method, argument);
}

Json FieldCodec<UIButtonCall>::save(const UIButtonCall& c) {
    Json j{{"target", saveObjectRef(c.target.get())}, {"method", c.method}};
    // Empty optional parts are left out; on load a missing "arg" becomes null again.
    if (!c.component.empty()) j["component"] = c.component;
    if (!c.argument.is_null()) j["arg"] = c.argument;
    return j;
}

void FieldCodec<UIButtonCall>::load(UIButtonCall& c, const Json& j, FieldContext& ctx) {
    // Only "method" is required here; without it the handler keeps its former contents.
    if (!j.is_object() || !j.contains("method") || !j["method"].is_string()) {
        ctx.error("a click handler needs {\"target\": {\"ref\": ...}, \"method\": name}");
        return;
    }
    c.method = j["method"].get<std::string>();
    if (j.contains("component") && j["component"].is_string()) c.component = j["component"].get<std::string>();
    c.argument = j.value("arg", Json());
    FieldCodec<Handle<SceneObject>>::load(c.target, j.value("target", Json()), ctx);
}

} // namespace plat
