/*
 * Writes object references as paths and reads them back in two stages. loadObjectRef checks the
 * JSON at once but defers the path lookup, so a field may name an object that is added to the
 * context later.
 */
#include "platform/runtime/FieldCodec.h"

#include "platform/runtime/SceneObject.h"

namespace plat {

Json saveObjectRef(const SceneObject* target) {
    if (!target) return nullptr;
    return Json{{"ref", target->path()}};
}

void loadObjectRef(const Json& j, FieldContext& ctx, std::function<void(SceneObject*)> assign) {
    if (j.is_null()) return;
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_string()) {
        ctx.error("expected a reference {\"ref\": path}");
        return;
    }
    std::string path = j["ref"].get<std::string>();
    // The path is copied, but ctx and whatever assign refers to are held by reference, so both
    // must stay in place until resolveDeferred has run.
    ctx.defer([path, &ctx, assign = std::move(assign)] {
        SceneObject* o = ctx.objectAt(path);
        if (!o) {
            ctx.error("reference to a missing object \"" + path + "\"");
            return;
        }
        assign(o);
    });
}

// Takes the first component in list order whose class is `type` or derives from it; null when none
// matches.
Component* componentOn(SceneObject* object, const ClassInfo& type) {
    for (auto& c : object->components())
        if (!c->isDestroyed() && c->classInfo().isA(type)) return c.get();
    return nullptr;
}

void missingComponentError(FieldContext& ctx, const char* typeName, const Json& reference) {
    ctx.error(std::string("no ") + typeName + " on referenced object " +
              (reference.is_object() ? reference.value("ref", std::string()) : std::string()));
}

void FieldCodec<Handle<SceneObject>>::load(Handle<SceneObject>& h, const Json& j, FieldContext& ctx) {
    loadObjectRef(j, ctx, [&h](SceneObject* o) { h = o->handle(); });
}

} // namespace plat
